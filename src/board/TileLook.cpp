#include "board/TileLook.h"

#include "balls/DoorController.h"
#include "board/BoardGrid.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

void TileLook::Bind(rw::GameObject& tile) {
    _tile = &tile;
    _parts.clear();
    const auto keep = [this](rw::GameObject& part) {
        const rw::Transform& t = part.transform();
        _parts.push_back({rw::Ref<rw::GameObject>(&part), t.localPosition, t.localScale});
    };
    // The model is the tile's first mesh; the door hangs from the tile itself.
    if (rw::MeshRenderer* model = tile.GetComponentInChildren<rw::MeshRenderer>(true))
        keep(model->gameObject());
    if (DoorController* door = tile.GetComponentInChildren<DoorController>(true)) keep(door->gameObject());
    _halo = nullptr;
    for (rw::Transform* child : tile.transform().children()) {
        if (child->gameObject().name != HALO) continue;
        _halo = child->gameObject().GetComponent<rw::SpriteRenderer>();
        _haloPosition = child->localPosition;
    }
}

void TileLook::Pose(float lift, rw::Vec2 offset) {
    rw::GameObject* tile = _tile.Get();
    if (!tile) return;
    // The parts hang from the tile, which the board turns to make its kind: world offsets turn back.
    const rw::Quat toLocal = glm::inverse(tile->transform().rotation());
    const rw::Vec3 shift = toLocal * rw::Vec3(offset * BoardGrid::CELL_SIZE, 0.0f);
    const float grow = 1.0f + LIFT_SCALE * lift;
    for (const Part& part : _parts) {
        rw::GameObject* o = part.object.Get();
        if (!o) continue;
        rw::Transform& t = o->transform();
        t.localPosition = part.position + shift + rw::Vec3(0.0f, 0.0f, LIFT_DEPTH * lift);
        t.localScale = rw::Vec3(part.scale.x * grow, part.scale.y * grow, part.scale.z);
    }
    if (rw::SpriteRenderer* halo = _halo.Get()) {
        halo->gameObject().SetActive(lift > 0.0f);
        halo->color.a = HALO_ALPHA * lift;
        // Between the neighbours' faces and the lifted tile, however far it has risen.
        halo->transform().localPosition =
            _haloPosition + shift + rw::Vec3(0.0f, 0.0f, 0.5f * LIFT_DEPTH * lift);
        halo->transform().localScale = rw::Vec3(grow, grow, 1.0f);
    }
}

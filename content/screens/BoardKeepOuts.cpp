#include "content/screens/BoardKeepOuts.h"

#include <algorithm>

#include "balls/EndElasticController.h"
#include "balls/EndLevelController.h"
#include "balls/GlassController.h"
#include "board/BoardController.h"
#include "board/TileController.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"

namespace {

// DejaVu Sans Bold's capitals and digits are about this wide for their size.
constexpr float GLYPH_WIDTH = 0.68f;

void Grow(rw::Rect& r, bool& any, rw::Vec2 p) {
    if (!any) {
        r = {p, p};
        any = true;
        return;
    }
    r.min = glm::min(r.min, p);
    r.max = glm::max(r.max, p);
}

// The screen box of a label: its letters' extent about its object.
rw::Rect LabelBox(const rw::WorldText& label, const rw::Camera& camera) {
    const float w = GLYPH_WIDTH * label.fontSize * static_cast<float>(std::max<size_t>(label.text.size(), 1));
    const float h = label.fontSize;
    rw::Rect box;
    bool any = false;
    for (const rw::Vec2 corner : {rw::Vec2(-w, -h), rw::Vec2(w, -h), rw::Vec2(-w, h), rw::Vec2(w, h)})
        Grow(box, any, camera.WorldToScreen(label.transform().TransformPoint(rw::Vec3(corner * 0.5f, 0.0f))));
    return box;
}

// The screen box of every mesh under `root`.
bool MeshBox(const rw::GameObject& root, const rw::Camera& camera, rw::Rect& box) {
    bool any = false;
    for (const rw::MeshRenderer* r : root.GetComponentsInChildren<rw::MeshRenderer>()) {
        if (!r->mesh || !r->enabled) continue;
        const rw::Vec3 lo = r->mesh->boundsMin(), hi = r->mesh->boundsMax();
        for (int k = 0; k < 8; ++k) {
            const rw::Vec3 local(k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z);
            Grow(box, any, camera.WorldToScreen(r->transform().TransformPoint(local)));
        }
    }
    return any;
}

void AddLabel(std::vector<KeepOut>& out, const char* what, const rw::WorldText* label,
              const rw::Camera& camera) {
    if (!label || !label->enabled || label->text.empty() || !label->gameObject().activeInHierarchy()) return;
    out.push_back({what, LabelBox(*label, camera), true});
}

void AddMeshes(std::vector<KeepOut>& out, const char* what, const rw::GameObject& root,
               const rw::Camera& camera) {
    rw::Rect box;
    if (MeshBox(root, camera, box)) out.push_back({what, box, false});
}

}  // namespace

bool Overlap(const rw::Rect& a, const rw::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::vector<KeepOut> BoardKeepOuts(const rw::Scene& scene, const rw::Camera& camera,
                                   const BoardController& board, bool endZone) {
    std::vector<KeepOut> out;
    const int step = board.GetCurrentStep();
    const auto& parents = board.tilesParents();
    if (step < 0 || step >= static_cast<int>(parents.size())) return out;
    const bool last = step == static_cast<int>(parents.size()) - 1;
    if (const rw::GameObject* tiles = parents[static_cast<size_t>(step)].Get()) {
        for (const rw::WorldText* label : tiles->GetComponentsInChildren<rw::WorldText>())
            AddLabel(out, "door label", label, camera);
        if (last && endZone) {
            for (const TileController* tile : tiles->GetComponentsInChildren<TileController>())
                if (tile->tile && tile->tile->isEnd) AddMeshes(out, "exit", tile->gameObject(), camera);
        }
    }
    for (const GlassController* glass : scene.FindObjectsOfType<GlassController>()) {
        if (glass->stepIndex != step) continue;
        AddMeshes(out, "glass", glass->gameObject(), camera);
        AddLabel(out, "glass count", glass->countBall.Get(), camera);
    }
    if (!last) return out;
    if (const EndElasticController* elastic = scene.FindObjectOfType<EndElasticController>())
        AddLabel(out, "lock", elastic->countValue.Get(), camera);
    if (const EndLevelController* collector = scene.FindObjectOfType<EndLevelController>()) {
        AddLabel(out, "collector count", collector->countBallsText.Get(), camera);
        if (endZone) AddMeshes(out, "collector", collector->gameObject(), camera);
    }
    return out;
}

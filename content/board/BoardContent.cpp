#include "content/board/BoardContent.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "balls/DoorController.h"
#include "board/ScrewController.h"
#include "board/SlideGestureLoop.h"
#include "board/TileLook.h"
#include "content/balls/DoorCheckerContent.h"
#include "content/board/ThemePalette.h"
#include "content/board/TileModels.h"
#include "content/board/TrackColliders.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldText.h"
#include "levels/ThemeType.h"

namespace {

using Materials = std::vector<std::shared_ptr<const rw::Material>>;

constexpr const char* FIXED_MATERIAL = "Materials/Colors/TilesFixed";

enum class Piece { Wall, Curve, Line, Full };

struct ThemeMaterials {
    std::shared_ptr<const rw::Material> movable, wall, groove, screw;
};

ThemeMaterials MaterialsOf(ThemeType theme) {
    const ThemePalette& p = PaletteOf(theme);
    return {rw::Material::Colored(p.movable), rw::Material::Colored(p.wall), rw::Material::Colored(p.groove),
            rw::Material::Colored(rw::color::FromHex(0xB8C0CA))};
}

rw::MeshRenderer* AddMesh(rw::Scene& scene, const char* name, rw::Transform* parent, rw::Vec3 at,
                          std::shared_ptr<const rw::Mesh> mesh, Materials materials) {
    rw::GameObject* o = scene.CreateGameObject(name, parent);
    o->transform().localPosition = at;
    auto* r = o->AddComponent<rw::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->materials = std::move(materials);
    return r;
}

// Screw heads at the given corners, the direct children of a ScrewController.
void AddScrews(rw::Scene& scene, rw::Transform& model, const ThemeMaterials& m, std::vector<rw::Vec2> at) {
    rw::GameObject* screws = scene.CreateGameObject("Screws", &model);
    // Just above the face, also when the board stretches the model in depth.
    screws->transform().localPosition = {0, 0, 0.002f};
    screws->AddComponent<ScrewController>();
    for (rw::Vec2 p : at) {
        AddMesh(scene, "Screw", &screws->transform(), rw::Vec3(p, 0.0f), rw::meshes::ShadedDisc(), {m.screw})
            ->transform()
            .localScale = rw::Vec3(0.22f);
    }
    // Hidden until the board shows them on a fixed tile.
    for (rw::Transform* screw : screws->transform().children())
        screw->gameObject().SetActive(false);
}

// A soft light rim about a block: whole at the block's edge, gone a little beyond it.
std::shared_ptr<const rw::Sprite> HeldHaloSprite() {
    static const std::shared_ptr<const rw::Sprite> sprite = [] {
        const int side = 64;
        const float size = 2.6f;  // units across, the soft edge included
        auto texture = rw::Texture::Generate(side, side, [=](rw::Vec2 uv) {
            const rw::Vec2 p = (uv - rw::Vec2(0.5f)) * size;
            const float half = tilemodels::BLOCK * 0.5f, radius = 0.3f, reach = 0.3f;
            const rw::Vec2 q = glm::abs(p) - rw::Vec2(half - radius);
            const float outside =
                glm::length(glm::max(q, rw::Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
            const float t = std::clamp(1.0f - outside / reach, 0.0f, 1.0f);
            return rw::Vec4(1.0f, 1.0f, 1.0f, t * t);
        });
        return rw::Sprite::Create(texture, static_cast<float>(side) / size);
    }();
    return sprite;
}

// The halo of a tile a finger holds (TileLook poses it), hidden at rest.
void AddHeldHalo(rw::Scene& scene, rw::Transform& root) {
    rw::GameObject* halo = scene.CreateGameObject(TileLook::HALO, &root);
    auto* sprite = halo->AddComponent<rw::SpriteRenderer>();
    sprite->sprite = HeldHaloSprite();
    sprite->color = rw::Vec4(1, 1, 1, 0);
    halo->SetActive(false);
}

// A tile: the press collider on the root (it touches no ball), the model as the first mesh renderer, its
// screws, on track pieces the channel walls and the door checker, and on pieces that can move the halo
// of a held tile.
rw::GameObject* BuildTile(rw::Scene& scene, Piece piece, const ThemeMaterials& m) {
    static const char* names[] = {"Wall", "TileCurve", "TileLine", "TileFull"};
    rw::GameObject* root = scene.CreateGameObject(names[static_cast<int>(piece)]);
    auto* press = root->AddComponent<rw::BoxCollider2D>();
    press->size = {tilemodels::CELL * 0.95f, tilemodels::CELL * 0.95f};
    press->pointerTarget = true;
    press->categoryBits = 0;
    press->maskBits = 0;

    const float c = 0.6f;  // screw corner offset
    switch (piece) {
        case Piece::Wall: {
            // Walls sit behind the play field, so a frame row pulled toward the board tucks under it.
            auto* model =
                AddMesh(scene, "Model", &root->transform(), {0, 0, -0.5f}, tilemodels::Block(), {m.wall});
            AddScrews(scene, model->transform(), m, {{-c, c}, {c, c}, {-c, -c}, {c, -c}});
            break;
        }
        case Piece::Full: {
            auto* model =
                AddMesh(scene, "Model", &root->transform(), {0, 0, 0}, tilemodels::Block(), {m.movable});
            AddScrews(scene, model->transform(), m, {{-c, c}, {c, c}, {-c, -c}, {c, -c}});
            break;
        }
        case Piece::Curve: {
            auto* model = AddMesh(scene, "Model", &root->transform(), {0, 0, 0}, tilemodels::CurveBlock(),
                                  {m.movable, m.groove});
            AddScrews(scene, model->transform(), m, {{-c, c}, {-c, -c}, {c, c}});
            AddTrackColliders(scene, *root, TrackShape::CURVE);
            AttachDoorChecker(*AddDoorCheckerTrigger(scene, *root, TrackShape::CURVE));
            break;
        }
        case Piece::Line: {
            // A hair behind the other pieces: the entry and exit posts, pulled half a cell toward the
            // board, tuck under the tiles next to them.
            auto* model = AddMesh(scene, "Model", &root->transform(), {0, 0, -0.01f}, tilemodels::LineBlock(),
                                  {m.movable, m.groove});
            AddScrews(scene, model->transform(), m, {{-c, c}, {c, -c}});
            AddTrackColliders(scene, *root, TrackShape::LINE);
            AttachDoorChecker(*AddDoorCheckerTrigger(scene, *root, TrackShape::LINE));
            break;
        }
    }
    if (piece != Piece::Wall) AddHeldHalo(scene, root->transform());
    return root;
}

void RegisterTiles() {
    for (ThemeType theme : ALL_THEMES) {
        const ThemeMaterials m = MaterialsOf(theme);
        const std::string folder = "Prefabs/Tiles/" + ThemeTypeName(theme) + "/";
        const std::pair<const char*, Piece> kinds[] = {{"Wall", Piece::Wall},
                                                       {"TileCurve", Piece::Curve},
                                                       {"TileLine", Piece::Line},
                                                       {"TileFull", Piece::Full}};
        for (const auto& [name, piece] : kinds) {
            rw::Resources::Register<rw::Prefab>(
                folder + name, std::make_shared<const rw::Prefab>(
                                   rw::Prefab{[piece, m](rw::Scene& s) { return BuildTile(s, piece, m); }}));
        }
    }
}

// A rounded plate, white (tinted by its renderer), with a soft edge and a darker rim.
std::shared_ptr<const rw::Sprite> PanelSprite() {
    static const std::shared_ptr<const rw::Sprite> sprite = [] {
        const int w = 128, h = 72;
        const float radius = 0.32f;  // of the height
        auto texture = rw::Texture::Generate(w, h, [=](rw::Vec2 uv) {
            const rw::Vec2 p((uv.x - 0.5f) * w / h, uv.y - 0.5f);  // height units
            const rw::Vec2 half(0.5f * w / h, 0.5f);
            const rw::Vec2 q = glm::abs(p) - half + rw::Vec2(radius);
            const float outside =
                glm::length(glm::max(q, rw::Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
            const float px = 1.0f / h;
            const float cover = std::clamp(0.5f - outside / px, 0.0f, 1.0f);
            // A darker rim gives the panel an edge on tiles of its own hue.
            const float rim = std::clamp((outside + 0.09f) / 0.02f, 0.0f, 1.0f);
            return rw::Vec4(rw::Vec3(1.0f - 0.5f * rim), cover);
        });
        return rw::Sprite::Create(texture, 80.0f);  // 1.6 x 0.9 units
    }();
    return sprite;
}

rw::GameObject* BuildDoor(rw::Scene& scene) {
    rw::GameObject* root = scene.CreateGameObject("Door");
    root->transform().localPosition = {0, 0, 0.3f};
    auto* door = root->AddComponent<DoorController>();

    rw::GameObject* panel = scene.CreateGameObject("Panel", &root->transform());
    auto* sprite = panel->AddComponent<rw::SpriteRenderer>();
    sprite->sprite = PanelSprite();
    sprite->color = rw::Vec4(1, 1, 1, 0.6f);
    door->spriteRenderer = sprite;

    rw::GameObject* label = scene.CreateGameObject("Label", &root->transform());
    label->transform().localPosition = {0, 0, 0.05f};
    auto* text = label->AddComponent<rw::WorldText>();
    text->fontSize = 0.64f;
    text->outlineWidth = 0.14f;
    // Balls roll through the panel; the label stays readable over them.
    text->sortingOrder = 1;
    door->text = text;
    return root;
}

// Distances to the outline of the hand's parts (negative inside), in hand units: the fingertip at the
// origin, y growing toward the wrist.
float Capsule(rw::Vec2 p, rw::Vec2 a, rw::Vec2 b, float r) {
    const rw::Vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + t * ab)) - r;
}
float RoundBox(rw::Vec2 p, rw::Vec2 centre, rw::Vec2 half, float r) {
    const rw::Vec2 q = glm::abs(p - centre) - half + rw::Vec2(r);
    return glm::length(glm::max(q, rw::Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
float HandDistance(rw::Vec2 p) {
    const float finger = Capsule(p, {0.0f, 0.12f}, {0.0f, 0.62f}, 0.12f);
    const float palm = RoundBox(p, {0.08f, 0.86f}, {0.25f, 0.24f}, 0.13f);
    const float thumb = Capsule(p, {-0.12f, 0.8f}, {-0.3f, 0.58f}, 0.085f);
    return std::min({finger, palm, thumb});
}

// A pointing hand, white with a dark rim and a soft shadow, its fingertip at the sprite's pivot.
std::shared_ptr<const rw::Sprite> HandSprite() {
    const int w = 112, h = 160;
    const rw::Vec2 lo(-0.45f, -0.08f), size(0.9f, 1.28f);  // hand units shown
    const float px = size.x / static_cast<float>(w);
    const float rim = 0.04f;
    const rw::Vec2 shadowOffset(0.05f, 0.06f);
    auto texture = rw::Texture::Generate(w, h, [&](rw::Vec2 uv) {
        const rw::Vec2 p = lo + uv * size;
        const float d = HandDistance(p);
        const float fill = std::clamp(0.5f - d / px, 0.0f, 1.0f);
        const float hand = std::clamp(0.5f - (d - rim) / px, 0.0f, 1.0f);
        const float shadow =
            0.35f * std::clamp(0.5f - (HandDistance(p - shadowOffset) - rim) / (4.0f * px), 0.0f, 1.0f);
        const float a = hand + shadow * (1.0f - hand);
        if (a <= 0.0f) return rw::Vec4(0.0f);
        const rw::Vec3 white(1.0f), dark(0.12f, 0.12f, 0.18f);
        const rw::Vec3 handColour = glm::mix(dark, white, hand > 0.0f ? fill / hand : 0.0f);
        const rw::Vec3 colour = (handColour * hand + dark * shadow * (1.0f - hand)) / a;
        return rw::Vec4(colour, a);
    });
    auto sprite = std::make_shared<rw::Sprite>();
    sprite->texture = texture;
    // About three quarters of a tile wide; the fingertip at the pivot.
    sprite->pixelsPerUnit = static_cast<float>(w) / (size.x * 1.6f);
    sprite->pivot = {-lo.x / size.x, 1.0f + lo.y / size.y};
    return sprite;
}

// Level 1's first slide: the tile right of the empty cell in the third row goes left.
rw::GameObject* BuildTutorialHand(rw::Scene& scene) {
    rw::GameObject* root = scene.CreateGameObject("TutorialHand");
    root->transform().localPosition = {2.0f, 0.0f, 2.0f};
    rw::GameObject* picture = scene.CreateGameObject("Hand", &root->transform());
    auto* sprite = picture->AddComponent<rw::SpriteRenderer>();
    sprite->sprite = HandSprite();
    auto* loop = root->AddComponent<SlideGestureLoop>();
    loop->hand = &picture->transform();
    loop->handRenderer = sprite;
    loop->travel = {-2.0f, 0.0f};
    return root;
}

}  // namespace

void RegisterBoardContent() {
    RegisterTiles();
    rw::Resources::Register<rw::Prefab>("Prefabs/Door",
                                        std::make_shared<const rw::Prefab>(rw::Prefab{BuildDoor}));
    rw::Resources::Register<rw::Material>(FIXED_MATERIAL, rw::Material::Colored(TILES_FIXED_COLOR));
    rw::Resources::Register<rw::Prefab>("Prefabs/TutorialHand",
                                        std::make_shared<const rw::Prefab>(rw::Prefab{BuildTutorialHand}));
}

#include <algorithm>
#include <cmath>
#include <vector>

#include "balls/EndElasticController.h"
#include "balls/EndLevelController.h"
#include "balls/StarsController.h"
#include "content/balls/BallsContent.h"
#include "content/balls/BallsLook.h"
#include "content/balls/HeldBalls.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rope.h"
#include "engine/physics/RopeSolver.h"
#include "engine/render/Color.h"
#include "engine/render/DiscsRenderer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RopeRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"

namespace {

// The rope spans 9.8 units between its posts; the collector bin hangs under it, 10 wide and 5 deep. The
// bin's walls rise past the rope's anchors to the posts' tops, so balls that a tearing rope flings
// sideways stay in the bin. Each rope end meets its wall, so a torn half hangs flat against it and leaves
// no notch where a ball could rest.
constexpr float kRopeHalf = 4.9f;
constexpr float kBinTop = -2.0f;
constexpr float kBinFloor = -7.0f;
constexpr float kBinHalf = 5.1f;
constexpr float kWall = 0.3f;
// The posts and the walls under them rise to the top of the last board's bottom row, above the highest pile
// a heavy level leaves on the rope, so nothing rolls off over them.
constexpr float kPostTop = 2.8f;
// The pile's balls are drawn this much smaller than those falling in, so that the bin holds the 600 or so a
// big level brings it.
constexpr float kPileShrink = 0.8f;
constexpr size_t kPileMost = 800;  // more than the bin holds
// While the rope holds, it is damped hard so the pile on it settles; torn, it swings freely.
constexpr float kIntactDamping = 2.0f;

// A five-pointed star, white with a soft edge (4 x 4 samples a pixel). A sample is inside when a ray from
// it crosses the outline an odd number of times; where a row of samples crosses each edge is worked out
// once for the row.
std::shared_ptr<const rw::Texture> StarTexture(int size) {
    std::vector<rw::Vec2> corners;
    for (int i = 0; i < 10; ++i) {
        const float a = rw::kPi * 0.5f + rw::kPi * static_cast<float>(i) / 5.0f;
        const float r = i % 2 ? 0.21f : 0.48f;
        corners.emplace_back(0.5f + r * std::cos(a), 0.5f - r * std::sin(a));
    }
    const float step = 1.0f / static_cast<float>(size);
    auto offset = [step](int s) { return step * ((s - 1.5f) / 4.0f); };
    // For each pixel row and each of its four sample rows: the x at which the outline crosses it.
    std::vector<std::vector<float>> crossings(static_cast<size_t>(size) * 4);
    for (int y = 0; y < size; ++y) {
        const float v = (y + 0.5f) / static_cast<float>(size);
        for (int sy = 0; sy < 4; ++sy) {
            const float py = v + offset(sy);
            for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
                const rw::Vec2 a = corners[i], b = corners[j];
                if ((a.y > py) != (b.y > py))
                    crossings[static_cast<size_t>(y) * 4 + sy].push_back(
                        (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x);
            }
        }
    }
    return rw::Texture::Generate(size, size, [&](rw::Vec2 uv) {
        const int y = std::clamp(static_cast<int>(uv.y * static_cast<float>(size)), 0, size - 1);
        int hits = 0;
        for (int sy = 0; sy < 4; ++sy) {
            for (int sx = 0; sx < 4; ++sx) {
                const float px = uv.x + offset(sx);
                bool in = false;
                for (float x : crossings[static_cast<size_t>(y) * 4 + sy])
                    in ^= px < x;
                hits += in;
            }
        }
        return rw::Vec4(1, 1, 1, static_cast<float>(hits) / 16.0f);
    });
}

std::shared_ptr<const rw::Sprite> StarSprite() {
    static const std::shared_ptr<const rw::Sprite> star = rw::Sprite::Create(StarTexture(96), 96.0f);
    return star;
}

rw::MeshRenderer* AddMesh(rw::Scene& scene, const char* name, rw::Transform& parent, rw::Vec3 at,
                          std::shared_ptr<const rw::Mesh> mesh, rw::Vec4 colour) {
    rw::GameObject* o = scene.CreateGameObject(name, &parent);
    o->transform().localPosition = at;
    auto* r = o->AddComponent<rw::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->materials = {rw::Material::Colored(colour)};
    return r;
}

rw::WorldText* AddLabel(rw::Scene& scene, const char* name, rw::Transform& parent, rw::Vec3 at, float size) {
    rw::GameObject* o = scene.CreateGameObject(name, &parent);
    o->transform().localPosition = at;
    auto* t = o->AddComponent<rw::WorldText>();
    t->fontSize = size;
    t->outlineWidth = 0.14f;
    t->outlineColor = COUNTER_RIM;
    return t;
}

void AddWall(rw::Scene& scene, rw::Transform& parent, rw::Vec2 center, rw::Vec2 size) {
    rw::GameObject* o = scene.CreateGameObject("BinWall", &parent);
    o->transform().localPosition = rw::Vec3(center, 0);
    auto* box = o->AddComponent<rw::BoxCollider2D>();
    box->size = size;
    box->friction = 2.0f;
    box->restitution = 0.0f;
}

// The rope with its trigger, posts and the padlock that shows how many balls it still holds back.
EndElasticController* BuildElastic(rw::Scene& scene, rw::Transform& zone, const BallsLook& look) {
    rw::GameObject* elastic = scene.CreateGameObject("Elastic", &zone);
    elastic->transform().localPosition = rw::Vec3(0, 0, 0.2f);
    auto* solver = elastic->AddComponent<rw::RopeSolver>();
    solver->damping = kIntactDamping;
    auto* rope = elastic->AddComponent<rw::Rope>();
    rope->start = rw::Vec2(-kRopeHalf, 0);
    rope->end = rw::Vec2(kRopeHalf, 0);
    auto* drawn = elastic->AddComponent<rw::RopeRenderer>();
    drawn->style.width = 0.16f;
    drawn->style.color = look.rope;
    drawn->style.outline = 0.035f;
    drawn->style.outlineColor = rw::Vec4(0.05f, 0.05f, 0.08f, 0.8f);
    // Touches: from above the rope down past its deepest sag under a load.
    auto* touch = elastic->AddComponent<rw::BoxCollider2D>();
    touch->isTrigger = true;
    touch->size = rw::Vec2(2 * kRopeHalf, 2.6f);
    touch->offset = rw::Vec2(0, -0.9f);
    auto* controller = elastic->AddComponent<EndElasticController>();

    for (float x : {-kBinHalf, kBinHalf})
        AddMesh(scene, "Post", zone, rw::Vec3(x, 0.5f * (kPostTop + kBinTop) - 0.1f, -0.6f),
                rw::meshes::RoundedBlock({0.4f, kPostTop - kBinTop + 0.2f}, 0.16f, 0.1f), look.binEdge);

    // The padlock hangs under the middle of the rope (its controller keeps it there as the rope sags).
    rw::GameObject* lock = scene.CreateGameObject("LockContainer", &elastic->transform());
    lock->transform().localPosition = rw::Vec3(0, -1.0f, 0.4f);
    rw::GameObject* shackle = scene.CreateGameObject("Shackle", &lock->transform());
    auto* arc = shackle->AddComponent<rw::LineRenderer>();
    for (int i = 0; i <= 12; ++i) {
        const float a = rw::kPi * static_cast<float>(i) / 12.0f;
        arc->points.emplace_back(0.38f * std::cos(a), 0.25f + 0.38f * std::sin(a), 0.0f);
    }
    arc->points.insert(arc->points.begin(), rw::Vec3(0.38f, 0.0f, 0.0f));
    arc->points.emplace_back(-0.38f, 0.0f, 0.0f);
    arc->style.width = 0.14f;
    arc->style.color = rw::color::FromHex(0xC9D1DA);
    arc->style.outline = 0.03f;
    arc->style.outlineColor = rw::Vec4(0.05f, 0.05f, 0.08f, 0.8f);
    AddMesh(scene, "LockBody", lock->transform(), rw::Vec3(0, -0.35f, 0.01f),
            rw::meshes::Panel({1.25f, 0.95f}, 0.2f), look.accent);
    rw::WorldText* count =
        AddLabel(scene, "CountValue", lock->transform(), rw::Vec3(0, -0.35f, 0.02f), 0.62f);
    count->text = "0";
    controller->countValue = count;
    return controller;
}

StarsController* BuildStars(rw::Scene& scene, rw::Transform& zone) {
    rw::GameObject* row = scene.CreateGameObject("Stars", &zone);
    row->transform().localPosition = rw::Vec3(0, -3.55f, 0.7f);
    auto* stars = row->AddComponent<StarsController>();
    const rw::Vec3 places[3] = {{-1.35f, -0.15f, 0}, {0, 0.15f, 0}, {1.35f, -0.15f, 0}};
    rw::Ref<rw::SpriteRenderer>* slots[3] = {&stars->starContent1, &stars->starContent2,
                                             &stars->starContent3};
    for (int i = 0; i < 3; ++i) {
        // A dark rim behind each star, so that it reads over the pile of balls as well as over the bin.
        rw::GameObject* rim = scene.CreateGameObject("StarRim", &row->transform());
        rim->transform().localPosition = places[i] - rw::Vec3(0, 0, 0.01f);
        rim->transform().localScale = rw::Vec3(1.3f);
        auto* shade = rim->AddComponent<rw::SpriteRenderer>();
        shade->sprite = StarSprite();
        shade->color = rw::color::WithAlpha(COUNTER_RIM, 0.8f);

        // An empty slot shows where each star will light.
        rw::GameObject* slot = scene.CreateGameObject("StarSlot", &row->transform());
        slot->transform().localPosition = places[i];
        slot->transform().localScale = rw::Vec3(1.05f);
        auto* dim = slot->AddComponent<rw::SpriteRenderer>();
        dim->sprite = StarSprite();
        dim->color = rw::Vec4(1.0f, 1.0f, 1.0f, 0.16f);

        rw::GameObject* star = scene.CreateGameObject("Star", &row->transform());
        star->transform().localPosition = places[i] + rw::Vec3(0, 0, 0.01f);
        auto* lit = star->AddComponent<rw::SpriteRenderer>();
        lit->sprite = StarSprite();
        lit->color = rw::color::FromHex(0xFFD23F);
        lit->enabled = false;
        *slots[i] = lit;

        rw::GameObject* sparkle = scene.CreateGameObject("Sparkle", &star->transform());
        sparkle->transform().localPosition = rw::Vec3(0, 0, 0.05f);
        auto* effect = sparkle->AddComponent<rw::ParticleSystem>();
        effect->burstCount = 28;
        effect->lifetime = rw::Vec2(0.4f, 0.9f);
        effect->speed = rw::Vec2(1.5f, 4.0f);
        effect->spread = 180.0f;
        effect->gravity = 2.0f;
        effect->size = rw::Vec2(0.07f, 0.15f);
        effect->tumble = false;
        effect->colors = {rw::color::FromHex(0xFFD23F), rw::color::FromHex(0xFFF4C2), rw::Vec4(1.0f)};
    }
    return stars;
}

rw::GameObject* BuildEndLevel(rw::Scene& scene, const BallsLook& look) {
    rw::GameObject* root = scene.CreateGameObject("EndLevel");
    auto* end = root->AddComponent<EndLevelController>();
    rw::Transform& zone = root->transform();

    end->endElasticController = BuildElastic(scene, zone, look);

    // The bin: a back, a rim, walls that hold the balls, and the trigger that counts them.
    const float depth = kBinTop - kBinFloor;
    AddMesh(scene, "BinBack", zone, rw::Vec3(0, 0.5f * (kBinTop + kBinFloor), -0.2f),
            rw::meshes::Panel({2 * kBinHalf, depth}, 0.35f), look.bin);
    AddMesh(scene, "BinFloor", zone, rw::Vec3(0, kBinFloor, 0.1f),
            rw::meshes::RoundedBlock({2 * kBinHalf + 0.2f, 0.36f}, 0.12f, 0.08f), look.binEdge);
    for (float x : {-kBinHalf, kBinHalf})
        AddMesh(scene, "BinSide", zone, rw::Vec3(x, 0.5f * (kBinTop + kBinFloor), 0.1f),
                rw::meshes::RoundedBlock({0.36f, depth}, 0.12f, 0.08f), look.binEdge);
    AddWall(scene, zone, rw::Vec2(0, kBinFloor), rw::Vec2(2 * kBinHalf + 0.2f, kWall));
    for (float x : {-kBinHalf, kBinHalf})
        AddWall(scene, zone, rw::Vec2(x, 0.5f * (kPostTop + kBinFloor)),
                rw::Vec2(kWall, kPostTop - kBinFloor));
    auto* collect = root->AddComponent<rw::BoxCollider2D>();
    collect->isTrigger = true;
    // Balls are taken as they reach the floor, so they are seen falling in.
    collect->size = rw::Vec2(2 * kBinHalf - kWall, 1.2f);
    collect->offset = rw::Vec2(0, kBinFloor + 0.75f);

    // The balls collected, as a pile of pictures in front of the balls still falling in (so that these
    // seem to land on it) and behind the stars and the count.
    rw::GameObject* heap = scene.CreateGameObject("Pile", &zone);
    heap->transform().localPosition = rw::Vec3(0, 0, 0.55f);
    auto* pile = heap->AddComponent<CollectorPile>();
    pile->look = look;
    pile->renderer = heap->AddComponent<rw::DiscsRenderer>();
    pile->shrink = kPileShrink;
    pile->SetVessel(
        Vessel{kBinFloor + 0.5f * kWall, kBinTop, kBinHalf - 0.5f * kWall, kBinHalf - 0.5f * kWall},
        kPileMost);

    end->countBallsText = AddLabel(scene, "CountBalls", zone, rw::Vec3(0, -5.25f, 0.8f), 0.9f);
    end->starsController = BuildStars(scene, zone);

    rw::GameObject* confetti = scene.CreateGameObject("Confetti", &zone);
    confetti->transform().localPosition = rw::Vec3(0, -4.0f, 1.0f);
    auto* effect = confetti->AddComponent<rw::ParticleSystem>();
    effect->burstCount = 140;
    effect->spread = 70.0f;
    effect->speed = rw::Vec2(6.0f, 12.0f);
    end->confetti = effect;
    return root;
}

}  // namespace

void RegisterEndLevels() {
    for (const BallsLook& look : AllBallsLooks()) {
        rw::Resources::Register<rw::Prefab>("Prefabs/EndLevel/" + ThemeTypeName(look.theme) + "/EndLevel",
                                            std::make_shared<rw::Prefab>(rw::Prefab{[look](rw::Scene& scene) {
                                                return BuildEndLevel(scene, look);
                                            }}));
    }
}

#include "balls/GlassController.h"
#include "content/balls/BallsContent.h"
#include "content/balls/BallsLook.h"
#include "content/balls/HeldBalls.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/DiscsRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/WorldText.h"
#include "levels/ThemeUtils.h"

namespace {

// The cup stands 1.6 high, centred on the glass's origin, so that tipped about x it still hangs around the
// origin, over the entry it pours into.
constexpr float kCupHeight = 1.6f;
constexpr float kCupTop = 1.7f;
constexpr float kCupBottom = 1.2f;
// How much of the glass's colour its front pane lays over the balls inside.
constexpr float kPane = 0.35f;
constexpr size_t kCupful = 40;  // more than the cup holds

rw::GameObject* BuildGlass(rw::Scene& scene, const BallsLook& look, bool isStart) {
    rw::GameObject* root = scene.CreateGameObject("Glass");
    auto* glass = root->AddComponent<GlassController>();
    glass->isStart = isStart;

    // The cup in two layers with the balls it holds between them: its back, the balls, then a faint pane
    // with the shine and the rim in front, so the balls are seen through the glass.
    rw::GameObject* model = scene.CreateGameObject("Model", &root->transform());
    rw::GameObject* cup = scene.CreateGameObject("Cup", &model->transform());
    cup->transform().localPosition = rw::Vec3(0, -0.5f * kCupHeight, 0);
    auto* back = cup->AddComponent<rw::MeshRenderer>();
    back->mesh = rw::meshes::CupBack(kCupTop, kCupBottom, kCupHeight);
    back->materials = {rw::Material::Colored(look.glassBody)};
    rw::GameObject* held = scene.CreateGameObject("Balls", &cup->transform());
    held->transform().localPosition = rw::Vec3(0, 0, 0.01f);
    auto* fill = held->AddComponent<GlassFill>();
    fill->look = look;
    fill->glass = glass;
    fill->renderer = held->AddComponent<rw::DiscsRenderer>();
    // The inside, from the top of the foot to the rim, a little inside the walls.
    fill->SetVessel(Vessel{0.06f, kCupHeight, 0.5f * kCupBottom - 0.05f, 0.5f * kCupTop - 0.06f}, kCupful);
    rw::GameObject* front = scene.CreateGameObject("Front", &cup->transform());
    front->transform().localPosition = rw::Vec3(0, 0, 0.02f);
    auto* pane = front->AddComponent<rw::MeshRenderer>();
    pane->mesh = rw::meshes::CupFront(kCupTop, kCupBottom, kCupHeight, kPane);
    pane->materials = {rw::Material::Colored(look.glassBody), rw::Material::Colored(look.glassRim)};
    glass->model = &model->transform();

    // Poured balls appear just under the tipped cup's mouth, over the entry's opening.
    rw::GameObject* center = scene.CreateGameObject("Center", &root->transform());
    center->transform().localPosition = rw::Vec3(0, -0.9f, 0);
    glass->center = &center->transform();

    // The counter sits above a start glass and under an end glass (the hand-over lifts it above).
    rw::GameObject* holder = scene.CreateGameObject("CountBallHolder", &root->transform());
    holder->transform().localPosition = rw::Vec3(0, isStart ? 1.5f : -1.45f, 0.2f);
    rw::GameObject* label = scene.CreateGameObject("CountBall", &holder->transform());
    auto* text = label->AddComponent<rw::WorldText>();
    text->fontSize = 0.75f;
    text->outlineWidth = 0.14f;
    text->outlineColor = COUNTER_RIM;
    text->text = "0";
    glass->countBall = text;

    if (!isStart) {
        // Catches the balls that drop into the mouth.
        auto* mouth = root->AddComponent<rw::BoxCollider2D>();
        mouth->isTrigger = true;
        mouth->size = rw::Vec2(kCupTop - 0.1f, 1.0f);
        mouth->offset = rw::Vec2(0, 0.15f);
    }
    return root;
}

}  // namespace

void RegisterGlasses() {
    for (const BallsLook& look : AllBallsLooks()) {
        const std::string display = ThemeUtils::GetNameByTheme(look.theme);
        for (bool isStart : {true, false}) {
            rw::Resources::Register<rw::Prefab>(
                std::string("Prefabs/Glass/") + (isStart ? "GlassStart" : "GlassEnd") + "/" + display +
                    "/Glass",
                std::make_shared<rw::Prefab>(rw::Prefab{
                    [look, isStart](rw::Scene& scene) { return BuildGlass(scene, look, isStart); }}));
        }
    }
}

#include "balls/GlassController.h"
#include "content/balls/BallsContent.h"
#include "content/balls/BallsLook.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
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

rw::GameObject* BuildGlass(rw::Scene& scene, const BallsLook& look, bool isStart) {
    rw::GameObject* root = scene.CreateGameObject("Glass");
    auto* glass = root->AddComponent<GlassController>();
    glass->isStart = isStart;

    rw::GameObject* model = scene.CreateGameObject("Model", &root->transform());
    rw::GameObject* cup = scene.CreateGameObject("Cup", &model->transform());
    cup->transform().localPosition = rw::Vec3(0, -0.5f * kCupHeight, 0);
    auto* cupRenderer = cup->AddComponent<rw::MeshRenderer>();
    cupRenderer->mesh = rw::meshes::Cup(kCupTop, kCupBottom, kCupHeight);
    cupRenderer->materials = {rw::Material::Colored(look.glassBody), rw::Material::Colored(look.glassRim)};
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

#include "content/scenes/MainSceneLevel.h"

#include "balls/GlassesManager.h"
#include "board/BoardController.h"
#include "board/TutorialController.h"
#include "content/board/ThemePalette.h"
#include "engine/core/Scene.h"
#include "engine/input/SwipeDetector.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "levels/LevelHandlers.h"

namespace {

// The camera frames one step at a time: the board's top row sits high, the glasses above and below fit.
constexpr float CAMERA_SIZE = 11.0f;
constexpr float CAMERA_BELOW_STEP = 3.0f;
constexpr float BORDER_X = 6.05f;

rw::Camera* BuildCamera(rw::Scene& scene, const ThemePalette& palette) {
    rw::GameObject* o = scene.CreateGameObject("Main Camera");
    o->transform().localPosition = {0.0f, -CAMERA_BELOW_STEP, 10.0f};
    auto* camera = o->AddComponent<rw::Camera>();
    camera->orthographicSize = CAMERA_SIZE;
    camera->backgroundColor = palette.background;
    return camera;
}

// The side borders of the play field; they follow the camera down the steps.
void BuildBorders(rw::Scene& scene, rw::Camera& camera, const ThemePalette& palette) {
    auto material = rw::Material::Colored(palette.border);
    for (float x : {-BORDER_X, BORDER_X}) {
        rw::GameObject* o = scene.CreateGameObject(x < 0 ? "BorderLeft" : "BorderRight", &camera.transform());
        o->transform().localPosition = {x, 0.0f, -11.0f};
        auto* r = o->AddComponent<rw::MeshRenderer>();
        r->mesh = rw::meshes::Panel({0.3f, 2.0f * CAMERA_SIZE + 2.0f}, 0.0f);
        r->materials = {material};
    }
}

rw::Text* BuildPraiseText(rw::Scene& scene) {
    rw::GameObject* canvasObject = scene.CreateGameObject("PraiseCanvas");
    canvasObject->AddComponent<rw::Canvas>()->sortingOrder = 5;
    rw::GameObject* o = scene.CreateGameObject("PerfectText", &canvasObject->transform());
    auto* rect = o->AddComponent<rw::RectTransform>();
    rect->SetPoint({0.5f, 0.5f}, {0.0f, 420.0f}, {1000.0f, 200.0f});
    auto* text = o->AddComponent<rw::Text>();
    text->fontSize = 130.0f;
    text->outlineWidth = 0.12f;
    o->transform().localScale = rw::Vec3(0.0f);
    return text;
}

}  // namespace

void BuildMainSceneLevel(rw::Scene& scene) {
    const ThemePalette& palette = PaletteOf(LevelHandlers::GetDataLevel().currentTheme);
    rw::Camera* camera = BuildCamera(scene, palette);
    BuildBorders(scene, *camera, palette);

    auto* swipe = scene.CreateGameObject("SwipeDetector")->AddComponent<rw::SwipeDetector>();
    auto* glassStart = scene.CreateGameObject("GlassStartManager")->AddComponent<GlassesManager>();
    auto* glassEnd = scene.CreateGameObject("GlassEndManager")->AddComponent<GlassesManager>();

    auto* board = scene.CreateGameObject("Board")->AddComponent<BoardController>();
    board->glassStartManager = glassStart;
    board->glassEndManager = glassEnd;
    board->swipeDetector = swipe;
    board->mainCamera = camera;

    auto* tutorial = scene.CreateGameObject("TutorialController")->AddComponent<TutorialController>();

    rw::Text* praise = BuildPraiseText(scene);
    auto* manager = scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
    manager->perfectText = praise;
    manager->tutorialController = tutorial;
}

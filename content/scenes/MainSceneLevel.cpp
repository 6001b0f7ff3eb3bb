#include "content/scenes/MainSceneLevel.h"

#include "content/sounds/ThemeMusic.h"
#include "engine/ui/Button.h"
#include "services/sound/GameMusic.h"
#include "services/sound/SoundsHelper.h"

#include "balls/BallsController.h"
#include "balls/GlassesManager.h"
#include "board/BoardController.h"
#include "board/TutorialController.h"
#include "content/board/ThemePalette.h"
#include "content/screens/LevelScreens.h"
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
#include "game/HintController.h"
#include "game/RollFastForward.h"
#include "levels/LevelSource.h"

namespace {

// The camera frames one step at a time: the board's top row sits high, the glasses above and below fit.
constexpr float CAMERA_SIZE = HudLayout::BASE_SIZE;
// Under the main menu the first board sits this much lower, below the level banner and the balance; the
// first press in play glides it up into place.
constexpr float MENU_RAISE = 4.6f;
constexpr float BORDER_X = 6.05f;
constexpr float BORDER_HALF_WIDTH = 0.15f;

rw::Camera* BuildCamera(rw::Scene& scene, const ThemePalette& palette) {
    rw::GameObject* o = scene.CreateGameObject("Main Camera");
    o->transform().localPosition = {0.0f, MENU_RAISE - BoardController::CAMERA_BELOW_STEP, 10.0f};
    auto* camera = o->AddComponent<rw::Camera>();
    camera->orthographicSize = CAMERA_SIZE;
    // The play field and its borders stay in view in a window narrower than a phone.
    camera->minimumWorldWidth = 2.0f * BORDER_X + 0.3f;
    camera->backgroundColor = palette.background;
    return camera;
}

// The side borders of the play field; they follow the camera down the steps. The game manager gives
// them the theme's border material.
struct Borders {
    rw::MeshRenderer* left;
    rw::MeshRenderer* right;
};
Borders BuildBorders(rw::Scene& scene, rw::Camera& camera) {
    rw::MeshRenderer* sides[2] = {};
    for (int i = 0; i < 2; ++i) {
        const float x = i == 0 ? -BORDER_X : BORDER_X;
        rw::GameObject* o =
            scene.CreateGameObject(i == 0 ? "BorderLeft" : "BorderRight", &camera.transform());
        o->transform().localPosition = {x, 0.0f, -11.0f};
        auto* r = o->AddComponent<rw::MeshRenderer>();
        // Tall enough for the view of a window much narrower than a phone, which shows more height.
        r->mesh = rw::meshes::Panel({2.0f * BORDER_HALF_WIDTH, 6.0f * CAMERA_SIZE}, 0.0f);
        sides[i] = r;
    }
    return {sides[0], sides[1]};
}

rw::Text* BuildPraiseText(rw::Scene& scene) {
    rw::GameObject* canvasObject = scene.CreateGameObject("PraiseCanvas");
    canvasObject->AddComponent<rw::Canvas>()->sortingOrder = 5;
    rw::GameObject* o = scene.CreateGameObject("PerfectText", &canvasObject->transform());
    auto* rect = o->AddComponent<rw::RectTransform>();
    rect->SetPoint({0.5f, 0.5f}, {0.0f, 300.0f}, {1000.0f, 200.0f});
    auto* text = o->AddComponent<rw::Text>();
    text->fontSize = 130.0f;
    text->outlineWidth = 0.12f;
    o->transform().localScale = rw::Vec3(0.0f);
    return text;
}

// Every button of the screens ticks when clicked, but for the backdrops that only keep clicks from what
// lies under a result screen and the full-screen start prompt (a tap anywhere starts the level).
void AddButtonTicks(rw::Scene& scene, const LevelScreens& screens) {
    for (rw::Button* button : scene.FindObjectsOfType<rw::Button>(true)) {
        if (button->gameObject().name == "Backdrop" || button == screens.tapToStart.Get()) continue;
        button->onClick.AddListener([] { SoundsHelper::PlaySoundByKey(SoundsHelper::TICK_KEY, 1.0f); });
    }
}

}  // namespace

void BuildMainSceneLevel(rw::Scene& scene) {
    const ThemeType theme = LevelSource::Of(scene).Read().currentTheme;
    const ThemePalette& palette = PaletteOf(theme);
    rw::Camera* camera = BuildCamera(scene, palette);
    const Borders borders = BuildBorders(scene, *camera);

    auto* swipe = scene.CreateGameObject("SwipeDetector")->AddComponent<rw::SwipeDetector>();
    auto* glassStart = scene.CreateGameObject("GlassStartManager")->AddComponent<GlassesManager>();
    auto* glassEnd = scene.CreateGameObject("GlassEndManager")->AddComponent<GlassesManager>();

    auto* board = scene.CreateGameObject("Board")->AddComponent<BoardController>();
    board->glassStartManager = glassStart;
    board->glassEndManager = glassEnd;
    board->swipeDetector = swipe;
    board->mainCamera = camera;

    // After the board: its build makes the end zone that the spawner looks up when it starts.
    auto* balls = scene.CreateGameObject("BallsController")->AddComponent<BallsController>();
    balls->boardController = board;
    balls->glassesEndManager = glassEnd;

    auto* tutorial = scene.CreateGameObject("TutorialController")->AddComponent<TutorialController>();

    rw::Text* praise = BuildPraiseText(scene);
    const LevelScreens screens = BuildLevelScreens(scene, theme);
    auto* manager = scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
    manager->perfectText = praise;
    manager->tutorialController = tutorial;
    manager->boardController = board;
    manager->borderLeft = borders.left;
    manager->borderRight = borders.right;
    manager->mainMenuManager = screens.mainMenuManager;
    manager->endLevelMenuManager = screens.endLevelMenuManager;
    manager->MainMenu = screens.MainMenu;
    manager->InGameMenu = screens.InGameMenu;
    manager->WinMenu = screens.WinMenu;
    manager->LoseMenu = screens.LoseMenu;
    manager->EndLevelMenu = screens.EndLevelMenu;
    manager->tapToStart = screens.tapToStart;
    manager->levelText = screens.levelText;
    auto* fastForward = scene.CreateGameObject("RollFastForward")->AddComponent<RollFastForward>();
    fastForward->hint = screens.fastForwardHint;
    fastForward->hintText = screens.fastForwardText;
    HudLayout* hud = screens.hudLayout.Get();
    hud->camera = camera;
    hud->board = board;
    hud->gameManager = manager;
    hud->columnHalfWidth = BORDER_X + BORDER_HALF_WIDTH;
    hud->menuBoardDrop = MENU_RAISE;
    const rw::Ref<GameManager> restarts(manager);
    screens.restartButton->onClick.AddListener([restarts] {
        if (restarts) restarts->RestartLevel();
    });

    scene.CreateGameObject("SoundsWarmup")->AddComponent<SoundsWarmup>();
    auto* music = scene.CreateGameObject("Music")->AddComponent<GameMusic>();
    music->path = ThemeMusicPath(theme);
    music->maker = [theme] { return MakeThemeMusic(theme); };
    AddButtonTicks(scene, screens);
    auto* hints = scene.CreateGameObject("HintController")->AddComponent<HintController>();
    hints->boardController = board;
    hints->tutorialController = tutorial;
    hints->priceText = screens.hintPrice;
    hints->priceDiamond = screens.hintDiamond;
    hints->priceTag = screens.hintPriceTag;
    const rw::Ref<HintController> hinting(hints);
    screens.hintButton->onClick.AddListener([hinting] {
        if (HintController* h = hinting.Get()) h->OnHintPressed();
    });
}

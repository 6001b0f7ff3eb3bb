#include "game/GameManager.h"

#include "board/BoardController.h"
#include "board/TutorialController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/input/Pointer.h"
#include "engine/render/Color.h"
#include "engine/tween/Tween.h"
#include "game/DataState.h"
#include "game/LoadingManager.h"
#include "levels/LevelHandlers.h"
#include "levels/LevelSource.h"
#include "levels/ThemeUtils.h"
#include "menus/EndLevelMenuManager.h"
#include "menus/MainMenuManager.h"
#include "menus/ShopMenu.h"
#include "services/analytics/AnalyticsService.h"
#include "services/notification/NotificationService.h"

namespace {

// The colour of a praise text; every text that is none of the first three is yellow.
rw::Vec4 PraiseColour(const std::string& text) {
    if (text == "PERFECT !") return rw::color::FromRgba8(255, 0, 237, 255);
    if (text == "GREAT !") return rw::color::FromRgba8(70, 200, 255, 255);
    if (text == "AMAZING !") return rw::color::FromRgba8(19, 255, 0, 255);
    return rw::color::FromRgba8(255, 255, 0, 255);
}

// The glide from the menu's framing to play's, as long as the menu takes to leave.
constexpr float PLAY_FRAMING_SECONDS = 1.0f;
// The result screens are made this long after the level shows, while it waits for the first tap: not in the
// level's first frame, nor in the one a result first shows. Their pictures are painted once in the game's
// run; a later level's screens find them painted.
constexpr float RESULT_SCREENS_READY_SECONDS = 0.3f;
constexpr float RESULT_SCREENS_WORK_SPACING = 0.05f;
constexpr float PRAISE_PREPARE_SPACING = 0.02f;  // seconds between two praise words set ahead

}  // namespace

void GameManager::Awake() {
    Instance = this;
    if (rw::Text* text = perfectText.Get()) _initialPerfectPosition = text->transform().position();
    RefreshBordersColors(LevelSource::Of(scene()).Read().currentTheme);
}

void GameManager::Start() {
    CanvasList = {InGameMenu, LoseMenu, WinMenu, EndLevelMenu};
    InitializeNotifications();
    if (LevelSource::Of(scene()).ShowsTutorial()) {
        if (TutorialController* tutorial = tutorialController.Get()) tutorial->StartTutorial();
    }
    // The praise words pop up from nothing as the balls start to roll: they are set before play, not then;
    // a word a frame, so that the level's first frame does not set them all.
    float word = 0.0f;
    for (const std::string& text : _perfectTexts) {
        RunAfter(word, [this, line = text + " !"] {
            if (const rw::Text* praise = perfectText.Get()) praise->PrepareLine(line);
        });
        word += PRAISE_PREPARE_SPACING;
    }
    // A piece every few frames: a star painted or a title's letters set each take a frame's time of their
    // own.
    float at = RESULT_SCREENS_READY_SECONDS;
    for (const rw::Canvas* screen : {WinMenu.Get(), LoseMenu.Get()}) {
        if (!screen) continue;
        for (std::function<void()>& work : screen->WorkToShow()) {
            RunAfter(at, std::move(work));
            at += RESULT_SCREENS_WORK_SPACING;
        }
    }
    // Shown although the state is play: the menu's own show ends by entering play.
    if (mainMenuManager) mainMenuManager->Show();
}

void GameManager::Update() {
    // A press for the shop (its bag, or anything while it is open) or on the menu's daily button does not
    // start the level.
    const bool shopPress = ShopMenu::Instance && ShopMenu::Instance->HoldsPress();
    if (rw::Input::GetPointerDown() && DataState::IsPlaying() && !_gameStarted && !shopPress &&
        !(mainMenuManager && mainMenuManager->OwnsPress(rw::Input::pointerPosition()))) {
        _gameStarted = true;
        OnTapToStart();
    }

    if (DataState::IsMainMenu()) {
        DisplayCanvas(MainMenu);
        if (mainMenuManager) mainMenuManager->Show();
    } else if (DataState::IsLoseMenu()) {
        DisplayCanvas(LoseMenu);
    } else if (DataState::IsPlaying()) {
        DisplayCanvas(InGameMenu);
    } else if (DataState::IsWinMenu()) {
        DisplayCanvas(WinMenu);
    } else if (DataState::IsEndLevelMenu()) {
        DisplayCanvas(EndLevelMenu);
        if (endLevelMenuManager) endLevelMenuManager->Show();
    } else {
        HideAllCanvas();
    }
}

void GameManager::DisplayCanvas(rw::Ref<rw::Canvas> canvasActive) {
    if (canvasActive) canvasActive->gameObject().SetActive(true);
    for (const rw::Ref<rw::Canvas>& canvas : CanvasList) {
        if (canvas && !(canvas == canvasActive)) canvas->gameObject().SetActive(false);
    }
}

void GameManager::HideAllCanvas() {
    for (const rw::Ref<rw::Canvas>& canvas : CanvasList) {
        if (canvas) canvas->gameObject().SetActive(false);
    }
}

void GameManager::OnTapToStart() {
    const rw::Ref<GameManager> self(this);
    auto started = [self] {
        if (self) self->OnLevelStarted();
    };
    if (boardController) boardController->FrameCurrentStep(PLAY_FRAMING_SECONDS);
    if (mainMenuManager) {
        mainMenuManager->Hide(started);
    } else {
        started();  // no menu to wait for
    }
}

void GameManager::OnLevelStarted() {
    const int32_t level = LevelHandlers::SavedLevel();
    if (DataState::PlayingDaily) {
        if (levelText) levelText->text = "DAILY";
        AnalyticsService::GameStarted("daily " + DailyLevel::DateText(DataState::DailyDate));
        return;
    }
    if (levelText) levelText->text = "LEVEL " + std::to_string(level);
    AnalyticsService::GameStarted(std::to_string(level));
}

void GameManager::RefreshBordersColors(ThemeType currentTheme) {
    const std::string path = "Materials/Colors/" + ThemeUtils::GetNameByTheme(currentTheme) + "/Border";
    // A path with no material leaves the border as it is rather than without one.
    if (borderLeft) {
        if (auto material = rw::Resources::Load<rw::Material>(path)) borderLeft->SetMaterial(material);
    }
    if (borderRight) {
        if (auto material = rw::Resources::Load<rw::Material>(path)) borderRight->SetMaterial(material);
    }
}

void GameManager::InitializeNotifications() {
    Brenmoor::Notification::Models::NotificationStrategy plan;
    plan.CancelExisting = true;
    plan.Title = NOTIFICATION_TITLE;
    plan.Text = NOTIFICATION_TEXT;
    plan.Type = Brenmoor::Notification::Models::NotificationStrategyTypes::MIXED;
    Brenmoor::Notification::NotificationService::CreateFromStrategy(plan);
}

void GameManager::RestartLevel() {
    LoadingManager::GoToLoadingMenu();
}

void GameManager::RefreshTexts() {
    _perfectTexts = {"PERFECT", "GREAT", "AMAZING", "SMOOTH"};
}

void GameManager::DisplayPerfect() {
    if (_perfectTexts.empty()) RefreshTexts();
    const int index = rw::Random::Range(0, static_cast<int>(_perfectTexts.size()));
    rw::Text* text = perfectText.Get();
    const std::string word = _perfectTexts[static_cast<size_t>(index)];
    _perfectTexts.erase(_perfectTexts.begin() + index);
    if (!text) return;

    text->text = word + " !";
    text->color = PraiseColour(text->text);

    // Every tween is bound to the text's object; the completions reach it through handles only.
    rw::Transform& t = text->transform();
    const rw::Ref<rw::Text> ref = perfectText;
    const rw::Vec3 home = _initialPerfectPosition;
    rw::Tween::Fade(*text, 1.0f, 0.25f);
    rw::Tween::Scale(t, 1.0f, 0.5f).OnComplete([ref, home] {
        rw::Text* shown = ref.Get();
        if (!shown) return;
        rw::Transform& st = shown->transform();
        rw::Tween::MoveY(st, st.position().y + 150.0f, 0.75f);
        rw::Tween::Scale(st, 0.5f, 0.75f).SetDelay(0.5f).OnComplete([ref, home] {
            if (rw::Text* done = ref.Get()) {
                done->transform().localScale = rw::Vec3(0.0f);
                done->transform().SetPosition(home);
            }
        });
        rw::Tween::Fade(*shown, 0.0f, 0.75f).SetDelay(0.4f);
    });
}

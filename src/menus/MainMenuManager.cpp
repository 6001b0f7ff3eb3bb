/*
 * Fills the menu's labels from the saved preferences and the daily state in Start, then slides its
 * blocks in and out by tweening their anchors. Show and Hide each latch a flag, and the completion
 * of the last tween in their table drives what follows: Show moves the game into play, Hide runs
 * the caller's callback. Switching between the daily and the saved level goes through the loading
 * scene, with the choice carried in DataState.
 */
#include "menus/MainMenuManager.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTweens.h"
#include "engine/ui/UiPointerRouter.h"
#include "game/Constants.h"
#include "game/DataState.h"
#include "game/LoadingManager.h"
#include "levels/DailyLevel.h"
#include "levels/LevelHandlers.h"
#include "menus/SettingsMenu.h"
#include "services/storage/PreferenceService.h"

using Brenmoor::Storage::PreferenceService;

namespace {

// One row of an animation table: an anchor of a block moves to an end value.
struct AnchorMove {
    // A pointer to member, so a table can name a block without an instance; StartRows applies it
    // to the menu it is given.
    rw::Ref<rw::RectTransform> MainMenuManager::*block;
    // True moves the maximum anchor, false the minimum. One row tweens one corner, so moving a
    // whole block takes two rows.
    bool maximum;
    rw::Vec2 to;
    float delay;
};

// Seconds for each slide. Show also uses it as the daily block's delay, so that block starts
// moving as the settings block's vertical slide ends.
constexpr float DURATION = 0.5f;

// Starts every row at once; the last row's tween gets the completion.
rw::Tween StartRows(MainMenuManager& menu, std::initializer_list<AnchorMove> rows) {
    rw::Tween last;
    for (const AnchorMove& row : rows) {
        rw::RectTransform* block = (menu.*row.block).Get();
        // A block that is not set is skipped, and the completion falls to the last row whose block
        // is there.
        if (!block) continue;
        // Each pass overwrites the handle, so the order of a table matters: the row that ends last
        // must stand last. A row with delay 0.5 ends after 0.5 + 0.5 = 1 second, one with delay 0
        // after half a second, and a completion on the latter would come too early.
        last = (row.maximum ? rw::RectTweens::AnchorMax(*block, row.to, DURATION)
                            : rw::RectTweens::AnchorMin(*block, row.to, DURATION))
                   .SetDelay(row.delay);
    }
    return last;
}

}  // namespace

void MainMenuManager::Awake() {
    Instance = this;
}

void MainMenuManager::Start() {
    // Built in daily play too, where it moves to the note under the button and names the saved
    // level the button leads back to.
    const std::string level = "LEVEL " + std::to_string(LevelHandlers::SavedLevel());
    if (levelText) levelText->text = DataState::PlayingDaily ? "DAILY" : level;
    if (dailyTitle) dailyTitle->text = DataState::PlayingDaily ? "LEVELS" : "DAILY";
    if (dailyNote) {
        const DailyLevel::Progress progress{
            PreferenceService::Get<std::string>(Constants::DAILY_LAST_KEY, ""),
            PreferenceService::Get<int32_t>(Constants::DAILY_STREAK_KEY, 0)};
        const CivilDate today = DailyLevel::Today();
        const int32_t streak = DailyLevel::StreakOn(progress, today);
        if (DataState::PlayingDaily) {
            dailyNote->text = level;
        } else if (DailyLevel::WonOn(progress, today)) {
            // With today's level won, a streak of 3 adds its number after the dot, while a streak
            // of 1 reads plain "DONE".
            dailyNote->text = streak > 1 ? "DONE \u00B7 " + std::to_string(streak) : "DONE";
        } else {
            // Today's level is still to be won: a streak of 1 reads "1 DAY", 4 reads "4 DAYS" and
            // 0 reads "NEW".
            dailyNote->text = streak > 0 ? std::to_string(streak) + (streak == 1 ? " DAY" : " DAYS") : "NEW";
        }
    }
    if (dailyButton) {
        if (auto* button = dailyButton->GetComponent<rw::Button>()) {
            // The listener tests this Ref at the click instead of relying on a raw this pointer,
            // as the menu may be gone by then.
            const rw::Ref<MainMenuManager> self(this);
            button->onClick.AddListener([self] {
                if (self) self->DailyClicked();
            });
        }
    }
    if (countMoney) {
        countMoney->text = std::to_string(PreferenceService::Get<int32_t>(Constants::MONEY_AMOUNT_KEY, 0));
    }
    if (settingsButton) {
        if (auto* button = settingsButton->GetComponent<rw::Button>()) {
            const rw::Ref<MainMenuManager> self(this);
            button->onClick.AddListener([self] {
                if (self) self->SettingsClicked();
            });
        }
    }
}

void MainMenuManager::Show() {
    // A repeat call would start a second set of tweens on the same blocks, with a second
    // completion.
    if (_isShow) return;
    _isShow = true;
    using M = MainMenuManager;
    // Position and anchors are tweened apart: the block's y starts moving now, its anchor rows
    // below follow half a second later.
    if (settingsContainer) rw::RectTweens::AnchorPosY(*settingsContainer, SETTINGS_Y, DURATION);
    if (dailyContainer) rw::RectTweens::AnchorPosY(*dailyContainer, DAILY_Y, DURATION).SetDelay(DURATION);
    if (background) rw::Tween::Fade(*background, BACKGROUND_ALPHA, 1.0f);
    // The level block ends up spanning 0.2 to 0.8 of the width and 0.8 to 0.875 of the height.
    // Where both rows give the same point, as for settings and money, the two anchors meet there.
    rw::Tween last = StartRows(*this, {
                                          {&M::levelContainer, false, {0.2f, 0.8f}, 0.0f},
                                          {&M::levelContainer, true, {0.8f, 0.875f}, 0.0f},
                                          {&M::settingsContainer, false, {0.0f, 1.0f}, 0.5f},
                                          {&M::settingsContainer, true, {0.0f, 1.0f}, 0.5f},
                                          {&M::moneyContainer, false, {0.5f, 1.0f}, 0.5f},
                                          {&M::moneyContainer, true, {0.5f, 1.0f}, 0.5f},
                                          {&M::upgradeItemContainer, false, {0.0f, 0.0f}, 0.5f},
                                          {&M::upgradeItemContainer, true, {1.0f, 1.0f}, 0.5f},
                                          {&M::tapToStartContainer, false, {0.0f, 0.1f}, 0.5f},
                                          {&M::tapToStartContainer, true, {1.0f, 0.25f}, 0.5f},
                                      });
    const rw::Ref<MainMenuManager> self(this);
    // The state change stands outside the check on self because it needs no menu; only the flag
    // does.
    last.OnComplete([self] {
        // Only a game still in the main menu goes to play: a level solved before the show ended is
        // rolling, or already over, and must stay so.
        if (DataState::IsMainMenu()) DataState::GameState = GameState::IN_GAME;
        if (self) self->_isTotallyShow = true;
    });
}

void MainMenuManager::Hide(std::function<void()> onEndAnimation) {
    if (_isHide) return;
    _isHide = true;
    using M = MainMenuManager;
    // The fade lasts a full second and so ends together with the delayed blocks.
    if (background) rw::Tween::Fade(*background, 0.0f, 1.0f);
    // With the show's delay, as the other blocks: a hide right after the show still ends hidden.
    if (dailyContainer)
        rw::RectTweens::AnchorPosY(*dailyContainer, DAILY_HIDDEN_Y, DURATION).SetDelay(DURATION);
    // The level label leaves to the left, the money over the top, the upgrade block one full width
    // to the left and the prompt below the bottom edge. The settings block has no row here, so
    // Hide does not move it.
    rw::Tween last = StartRows(*this, {
                                          {&M::levelContainer, false, {-0.8f, 0.75f}, 0.0f},
                                          {&M::levelContainer, true, {-0.2f, 0.825f}, 0.0f},
                                          {&M::moneyContainer, false, {1.0f, 2.0f}, 0.5f},
                                          {&M::moneyContainer, true, {1.0f, 2.0f}, 0.5f},
                                          {&M::upgradeItemContainer, false, {-1.0f, 0.0f}, 0.5f},
                                          {&M::upgradeItemContainer, true, {0.0f, 1.0f}, 0.5f},
                                          {&M::tapToStartContainer, false, {0.1f, -0.9f}, 0.5f},
                                          {&M::tapToStartContainer, true, {0.9f, -0.8f}, 0.5f},
                                      });
    // The callback moves into the completion and lives there until the tween ends; an empty one is
    // allowed and skipped.
    last.OnComplete([action = std::move(onEndAnimation)] {
        if (action) action();
    });
}

// Clears the flags only: the blocks stay where the last animation left them, and the labels are
// not written again.
void MainMenuManager::ResetValue() {
    _isHide = false;
    _isShow = false;
    _isTotallyShow = false;
}

void MainMenuManager::SettingsClicked() {
    if (SettingsMenu::Instance) SettingsMenu::Instance->ToggleMenu();
}

void MainMenuManager::DailyClicked() {
    // Only from the menu: once the level has started, the button has gone with the menu.
    if (_isHide) return;
    DataState::PlayingDaily = !DataState::PlayingDaily;
    // The date is fixed when the level is chosen: a play across midnight stays on its day's level.
    if (DataState::PlayingDaily) DataState::DailyDate = DailyLevel::Today();
    // Mode, date and state are all set before the load, since the static DataState is what carries
    // the choice past this scene.
    DataState::GameState = GameState::MAIN_MENU;
    LoadingManager::GoToLoadingMenu();
}

// Asks the router which button lies under the point and compares its object with the daily one by
// address. Once Hide has been called, or while the button is inactive, the answer is false and the
// press is not claimed.
bool MainMenuManager::OwnsPress(rw::Vec2 screen) {
    const rw::GameObject* daily = dailyButton.Get();
    if (!daily || _isHide || !daily->activeInHierarchy()) return false;
    const rw::Button* pressed = rw::UiPointerRouter::ButtonAt(scene(), screen);
    return pressed && &pressed->gameObject() == daily;
}

void MainMenuManager::GoToMainMenu() {
    // Set before the reload, so that code starting with the new scene already finds the menu
    // state.
    DataState::GameState = GameState::MAIN_MENU;
    rw::SceneManager::LoadScene(rw::SceneManager::ActiveSceneName());
}

/*
 * Handles a loss in two stages. Lose fills in the texts, restores normal time, switches the game
 * state, plays the sound and reports the result, then starts the timer that enables the prompt.
 * Update watches for a released pointer and leaves for the loading scene only while the prompt is
 * enabled and the lose menu is the current state.
 */
#include "menus/LoseMenuManager.h"

#include <string>

#include "balls/EndLevelController.h"
#include "effects/TimeManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Pointer.h"
#include "game/DataState.h"
#include "game/LoadingManager.h"
#include "levels/LevelHandlers.h"
#include "services/analytics/AnalyticsService.h"
#include "services/sound/GameMusic.h"
#include "services/sound/SoundsHelper.h"

void LoseMenuManager::Awake() {
    Instance = this;
}

void LoseMenuManager::Update() {
    if (TapToRetry && TapToRetry->enabled && DataState::IsLoseMenu() && rw::Input::GetPointerUp()) {
        LoadingManager::GoToLoadingMenu();
    }
}

void LoseMenuManager::Lose(bool tooManyAttempts) {
    // The state set further down is what stops a second report, sound and timer.
    if (DataState::GameState == GameState::END_GAME_LOOSE) return;
    if (reason) reason->text = tooManyAttempts ? TOO_MANY_ATTEMPTS : NOT_ENOUGH_BALLS;
    if (count) count->text = tooManyAttempts ? "" : CollectorTally();
    // Normal speed, and no slow motion left to take it back at the next physics step.
    rw::Time::timeScale = 1.0f;
    TimeManager::DisableAll(scene());
    DataState::GameState = GameState::END_GAME_LOOSE;
    SoundsHelper::PlaySoundByKey(SoundsHelper::LOSE_KEY, 1.0f);
    GameMusic::DuckUnder(SoundsHelper::GetAudioClipByKey(SoundsHelper::LOSE_KEY));
    // Refreshed from the saved number first, because the report below sends this field.
    DataState::CurrentLevel = LevelHandlers::SavedLevel();
    AnalyticsService::GameFinished(false, 0.0f, std::to_string(DataState::CurrentLevel));
    EnableTapToRetry();
}

std::string LoseMenuManager::CollectorTally() {
    // A step whose glass caught nothing never reached the collector: its tally is still 0.
    const EndLevelController* end = scene().FindObjectOfType<EndLevelController>();
    if (!end) return "";
    return std::to_string(end->countCurrentBalls) + " / " + std::to_string(end->countBallsRequired);
}

void LoseMenuManager::EnableTapToRetry() {
    // The handle is captured by value and tested when the delay ends, not when it starts.
    RunAfter(RETRY_DELAY, [prompt = TapToRetry] {
        if (prompt) prompt->enabled = true;
    });
}

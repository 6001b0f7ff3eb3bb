/*
 * Carries a won level from the last star to the next load. Win sets the game state, saves diamonds
 * and progress, and only then reports and starts the stars; a daily level branches off to
 * WinDaily, which saves the streak in place of the level. Each star runs from a timed routine
 * through a grow tween and a diamond burst to OnDiamondsArrived, which enables the prompt. Update
 * waits for that prompt and a released pointer before it leaves.
 */
#include "menus/WinMenuManager.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Pointer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Animator.h"
#include "game/Constants.h"
#include "game/DataState.h"
#include "game/LoadingManager.h"
#include "levels/LevelHandlers.h"
#include "menus/DiamondsReward.h"
#include "services/analytics/AnalyticsService.h"
#include "services/sound/GameMusic.h"
#include "services/sound/SoundsHelper.h"
#include "services/storage/PreferenceService.h"
#include "services/vibration/VibrateHelper.h"

using Brenmoor::Storage::PreferenceService;

namespace {

// a + b for b >= 0, stopping at the top of the range instead of wrapping to a negative value.
int32_t SaturatingAdd(int32_t a, int32_t b) {
    // The subtraction cannot overflow for b >= 0, while testing a + b itself would, which is
    // undefined for signed integers. With a = INT32_MAX - 1 and b = 3 the limit is INT32_MAX - 3;
    // a lies above it, so the result is INT32_MAX.
    return a > INT32_MAX - b ? INT32_MAX : a + b;
}

}  // namespace

void WinMenuManager::Awake() {
    Instance = this;
}

void WinMenuManager::Start() {
    if (CurrentDiamond) {
        CurrentDiamond->text =
            std::to_string(PreferenceService::Get<int32_t>(Constants::MONEY_AMOUNT_KEY, 0));
    }
}

void WinMenuManager::Update() {
    // A release that comes before the prompt is enabled is not remembered; the player has to tap
    // again.
    if (TapToContinue && TapToContinue->enabled && DataState::IsWinMenu() && rw::Input::GetPointerUp()) {
        // A daily level won goes back to the saved level.
        DataState::PlayingDaily = false;
        LoadingManager::GoToLoadingMenu();
    }
}

void WinMenuManager::Win(int32_t countStar) {
    // Without this guard a second call would credit the stars and advance the level again. The
    // state is set right after it, ahead of the saving.
    if (DataState::GameState == GameState::END_GAME_WIN) return;
    DataState::GameState = GameState::END_GAME_WIN;
    // A star count below zero would take diamonds away; it credits nothing.
    countStar = std::max(countStar, 0);
    if (DataState::PlayingDaily) {
        WinDaily(countStar);
        return;
    }
    const int32_t balance = PreferenceService::Get<int32_t>(Constants::MONEY_AMOUNT_KEY, 0);
    // Taken from the save, so that the level reported and the level advanced both follow what is
    // stored.
    DataState::CurrentLevel = LevelHandlers::SavedLevel();
    // Made into text before the increment: winning level 7 reports "7" while 8 is saved.
    const std::string wonLevel = std::to_string(DataState::CurrentLevel);
    DataState::CurrentLevel = SaturatingAdd(DataState::CurrentLevel, 1);
    // The diamonds and the advance are saved as one unit, and before the report, so that neither a kill
    // nor anything the report does can keep one without the other.
    PreferenceService::Batch()
        .Set<int32_t>(Constants::MONEY_AMOUNT_KEY, SaturatingAdd(balance, countStar))
        .Set<int32_t>(Constants::CURRENT_LEVEL_KEY, DataState::CurrentLevel)
        .Commit();
    if (DiamondEarned) DiamondEarned->text = std::to_string(countStar);
    AnalyticsService::GameFinished(true, static_cast<float>(countStar), wonLevel);
    PlayVictory();
    RunDiamondRewardAnimation(countStar);
    // With no star to light no burst ever lands; the prompt must still come.
    if (countStar == 0) EnableTapToContinue();
}

void WinMenuManager::WinDaily(int32_t countStar) {
    const DailyLevel::Progress before{PreferenceService::Get<std::string>(Constants::DAILY_LAST_KEY, ""),
                                      PreferenceService::Get<int32_t>(Constants::DAILY_STREAK_KEY, 0)};
    bool counted = false;
    // Judged by the date fixed when the level was chosen, not by the clock now, so a play past
    // midnight counts for its own day. AfterWin tells through `counted` whether the win is a new
    // one.
    const DailyLevel::Progress after = DailyLevel::AfterWin(before, DataState::DailyDate, counted);
    // The first win of a day earns its diamonds and counts for the streak; the saved level stays.
    if (counted) {
        const int32_t balance = PreferenceService::Get<int32_t>(Constants::MONEY_AMOUNT_KEY, 0);
        // Saved as one unit: if the day were kept without the diamonds, playing it again would not
        // count and the reward would be lost.
        PreferenceService::Batch()
            .Set<int32_t>(Constants::MONEY_AMOUNT_KEY, SaturatingAdd(balance, countStar))
            .Set<std::string>(Constants::DAILY_LAST_KEY, after.last)
            .Set<int32_t>(Constants::DAILY_STREAK_KEY, after.streak)
            .Commit();
    }
    // A replay of a day already won shows 0 earned, though its stars still light.
    if (DiamondEarned) DiamondEarned->text = std::to_string(counted ? countStar : 0);
    AnalyticsService::GameFinished(true, static_cast<float>(countStar),
                                   "daily " + DailyLevel::DateText(DataState::DailyDate));
    RunDiamondRewardAnimation(countStar);
    if (countStar == 0) EnableTapToContinue();
}

void WinMenuManager::RefreshDiamond(int32_t countStars) {
    // Raising a negative count to 0 also keeps the condition of SaturatingAdd that its second
    // argument is not negative.
    countStars = std::max(countStars, 0);
    const int32_t balance = PreferenceService::Get<int32_t>(Constants::MONEY_AMOUNT_KEY, 0);
    PreferenceService::Set<int32_t>(Constants::MONEY_AMOUNT_KEY, SaturatingAdd(balance, countStars));
    if (DiamondEarned) DiamondEarned->text = std::to_string(countStars);
}

void WinMenuManager::RunDiamondRewardAnimation(int32_t countStar) {
    // The returned value is the wait until the next call, and a negative one ends the routine.
    // Three stars light at 0, 0.75 and 1.5 seconds and the fourth call ends it; with none, the
    // first call does. The counter i lives in the mutable lambda between calls.
    StartRoutine([this, countStar, i = 0]() mutable -> float {
        if (i >= countStar) return -1.0f;
        PlayAnimation(i == 0 ? star1 : i == 1 ? star2 : star3);
        ++i;
        return STAR_INTERVAL;
    });
}

void WinMenuManager::PlayAnimation(rw::Ref<rw::Image> star) {
    if (!star) return;
    star->enabled = true;
    const rw::Ref<WinMenuManager> self(this);
    rw::Tween::Scale(star->transform(), 1.0f, STAR_GROW_SECONDS).OnComplete([self, star] {
        // The screen or the star may be gone by the time the tween ends.
        if (!self || !star) return;
        DiamondsReward* reward = star->gameObject().GetComponent<DiamondsReward>();
        // A star without a reward has no burst to wait for, so it counts as landed at once;
        // otherwise the prompt could stay off for good.
        if (!reward) {
            self->OnDiamondsArrived();
            return;
        }
        reward->Animate([self] {
            if (self) self->OnDiamondsArrived();
        });
    });
}

void WinMenuManager::OnDiamondsArrived() {
    // Win saves the balance before the stars start, so the counter jumps to the full total at the
    // first burst and later bursts write the same figure.
    if (CurrentDiamond) {
        CurrentDiamond->text =
            std::to_string(PreferenceService::Get<int32_t>(Constants::MONEY_AMOUNT_KEY, 0));
    }
    // The first burst already opens the way out; the player need not wait for the other stars.
    if (TapToContinue) TapToContinue->enabled = true;
}

void WinMenuManager::PlayWinAnimation(rw::Ref<rw::Canvas> winMenu) {
    if (_hasPlayWinAnimation || !winMenu) return;
    // Set before the animator is looked up, so a canvas without one still uses up the single run.
    // A null canvas returns earlier and leaves it open.
    _hasPlayWinAnimation = true;
    if (rw::Animator* animator = winMenu->gameObject().GetComponent<rw::Animator>()) {
        animator->SetTrigger("Winning");
    }
}

void WinMenuManager::PlayVictory() {
    SoundsHelper::PlaySound(SoundsHelper::Sound::VICTORY, 1.0f);
    GameMusic::DuckUnder(SoundsHelper::GetAudioClipByEnum(SoundsHelper::Sound::VICTORY));
    VibrateHelper::Vibrate(VibrateHelper::WIN_MILLISECONDS);
}

void WinMenuManager::EnableTapToContinue() {
    // Captures the prompt's Ref and not this, then tests it when the second is over.
    RunAfter(1.0f, [prompt = TapToContinue] {
        if (prompt) prompt->enabled = true;
    });
}

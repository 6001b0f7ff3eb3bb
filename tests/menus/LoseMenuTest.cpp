/*
 * Checks what losing a level does to the game state, the reason and tally on screen, the analytics
 * event, the clock and the tap that leads on to loading. Each test builds a new scene through the
 * shared fixture, then drives the lose screen directly and moves time through the host. The game
 * state and the clock are static, not part of a scene, so the looped cases set again the ones they
 * depend on.
 */
#include <gtest/gtest.h>

#include <string>

#include "balls/EndLevelController.h"
#include "effects/TimeManager.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/Constants.h"
#include "menus/ResultScreenScene.h"
#include "services/storage/PreferenceService.h"

namespace {

using Brenmoor::Storage::PreferenceService;

class LoseMenuTest : public ResultScreenTest {};

TEST_F(LoseMenuTest, RecordsTheLossWithItsReasonAndKeepsTheLevel) {
    struct Case {
        bool tooManyAttempts;
        int32_t savedLevel;  // 0: never written
        const char* reason;
        // The level as the event carries it, as text. With nothing saved the loss is reported as
        // level 1.
        const char* reported;
    };
    const Case cases[] = {
        {false, 5, "NOT ENOUGH BALLS", "5"},
        {true, 5, "TOO MANY ATTEMPTS", "5"},
        {false, 0, "NOT ENOUGH BALLS", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        rw::Device::Store().Clear();
        if (c.savedLevel) PreferenceService::Set<int32_t>(Constants::CURRENT_LEVEL_KEY, c.savedLevel);
        DataState::GameState = GameState::IS_ROLLING;
        // The recorder is shared by the cases, so without this the second case would find two
        // events and event 0 would belong to the first.
        analytics->events.clear();
        Build();
        // Starts from a slowed clock, so that the 1 expected below has to come from the loss.
        rw::Time::timeScale = 0.05f;

        lose->Lose(c.tooManyAttempts);
        EXPECT_EQ(DataState::GameState, GameState::END_GAME_LOOSE);
        EXPECT_EQ(lose->reason->text, c.reason);
        EXPECT_FLOAT_EQ(rw::Time::timeScale, 1.0f);
        ASSERT_EQ(analytics->events.size(), 1u);
        EXPECT_FALSE(analytics->events[0].completed);
        EXPECT_FLOAT_EQ(analytics->events[0].score, 0.0f);
        EXPECT_EQ(analytics->events[0].level, c.reported);
        // With nothing saved, the fallback gives 1 whether or not a 1 was written; the entry count
        // below tells the two apart.
        EXPECT_EQ(PreferenceService::Get<int32_t>(Constants::CURRENT_LEVEL_KEY, 1),
                  c.savedLevel ? c.savedLevel : 1);
        EXPECT_FALSE(rw::Device::Store().List().size() > (c.savedLevel ? 1u : 0u)) << "nothing else written";
    }
}

// The reason names what happened: the collector was short of its count, and the screen shows how short.
TEST_F(LoseMenuTest, AShortCollectorShowsItsTallyUnderTheReason) {
    struct Case {
        bool collector;
        bool tooManyAttempts;
        const char* reason;
        const char* count;
    };
    // The tally needs both a collector and a loss for lack of balls; if either is missing, the
    // text is empty.
    const Case cases[] = {
        {true, false, "NOT ENOUGH BALLS", "45 / 60"},
        {true, true, "TOO MANY ATTEMPTS", ""},
        {false, false, "NOT ENOUGH BALLS", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.reason) + (c.collector ? " with a collector" : " without one"));
        DataState::GameState = GameState::IS_ROLLING;
        Build();
        if (c.collector) {
            // Added after Build has run the first frame, so the lose screen has to find a
            // collector that was not there when the scene began.
            auto* end = host.scene().CreateGameObject("EndLevel")->AddComponent<EndLevelController>();
            end->countBallsRequired = 60;
            end->countCurrentBalls = 45;
        }
        lose->Lose(c.tooManyAttempts);
        EXPECT_EQ(lose->reason->text, c.reason);
        EXPECT_EQ(lose->count->text, c.count);
    }
}

// Slow motion running when the level is lost must not take back the normal speed the loss sets.
TEST_F(LoseMenuTest, ALossEndsSlowMotionForGood) {
    Build();
    rw::Ref<TimeManager> slow = host.scene().CreateGameObject("Time")->AddComponent<TimeManager>();
    host.Frames(1);
    slow->EnableSlowMotion();
    host.Seconds(0.01);
    // If slow motion were not running here, the checks after the loss would pass without proving
    // anything.
    ASSERT_FLOAT_EQ(rw::Time::timeScale, 0.05f);
    lose->Lose(false);
    // Several frames give the slow motion the chance to write its own scale again.
    host.Frames(5);
    EXPECT_FLOAT_EQ(rw::Time::timeScale, 1.0f);
    EXPECT_FLOAT_EQ(rw::Time::fixedDeltaTime, 0.02f);
    EXPECT_FALSE(slow->IsSlowMotion());
}

TEST_F(LoseMenuTest, ASecondLoseChangesNothing) {
    Build();
    lose->Lose(false);
    host.Seconds(1);
    lose->Lose(true);
    EXPECT_EQ(lose->reason->text, "NOT ENOUGH BALLS");
    EXPECT_EQ(analytics->events.size(), 1u);
    // The prompt still comes 2 s after the first call, not after the second.
    host.Seconds(1.05);
    // 1 + 1.05 = 2.05 s since the first call, but 1.05 s since the second.
    EXPECT_TRUE(lose->TapToRetry->enabled);
}

TEST_F(LoseMenuTest, ATapRetriesOnlyAfterTwoSeconds) {
    Build();
    lose->Lose(false);
    host.Seconds(1);
    // One second in, the prompt is still off and the tap must be dropped, not kept for later.
    input->Tap({270, 480});
    Play();
    EXPECT_FALSE(lose->TapToRetry->enabled);
    EXPECT_EQ(rw::SceneManager::ActiveSceneName(), "Level");
    host.Seconds(1.5);
    EXPECT_TRUE(lose->TapToRetry->enabled);
    input->Tap({270, 480});
    Play();
    EXPECT_EQ(rw::SceneManager::ActiveSceneName(), "Loading");
}

TEST_F(LoseMenuTest, TapsInAnotherStateAreIgnoredEvenWithThePromptOn) {
    Build();
    // Switched on by hand without a loss, so the game state alone has to stop the tap.
    lose->TapToRetry->enabled = true;
    for (GameState state : {GameState::IN_GAME, GameState::END_GAME_WIN, GameState::IS_ROLLING}) {
        DataState::GameState = state;
        input->Tap({270, 480});
        Play();
        EXPECT_EQ(rw::SceneManager::ActiveSceneName(), "Level");
    }
}

}  // namespace

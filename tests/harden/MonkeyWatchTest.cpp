// The monkey's two judges: the check of the game state's moves against the game's transition table, and
// the watch that calls a level stuck. The stuck watch also runs on a real level scene that cannot be played.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "autoplay/MonkeyGuide.h"
#include "autoplay/MonkeyRun.h"
#include "autoplay/MonkeyStuckWatch.h"
#include "autoplay/MonkeyTransitionCheck.h"
#include "board/BoardController.h"
#include "content/Content.h"
#include "content/scenes/MainSceneLevel.h"
#include "engine/audio/Audio.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Device.h"
#include "engine/device/MemoryKeyValueStore.h"
#include "engine/device/MemoryLocalNotifications.h"
#include "engine/device/Vibrator.h"
#include "game/DataState.h"
#include "game/SceneNames.h"
#include "levels/DataLevel.h"
#include "levels/LevelNotation.h"
#include "levels/LevelSource.h"
#include "support/RecordingAnalytics.h"

namespace {

using GS = GameState;

TEST(GameStateTransitions, TheGameMovesForItsReasonsAndNothingElse) {
    const StateChangeContext none{};
    const StateChangeContext loading{.loadingSceneStarted = true};
    const StateChangeContext reload{.sceneLoadPending = true};
    const StateChangeContext complete{.trackComplete = true};
    const StateChangeContext nextStep{.stepAdvanced = true};
    const StateChangeContext full{.collectorFull = true};
    const StateChangeContext delayed{.winDelayPassed = true};
    const StateChangeContext all{.loadingSceneStarted = true,
                                 .sceneLoadPending = true,
                                 .stepAdvanced = true,
                                 .trackComplete = true,
                                 .collectorFull = true,
                                 .winDelayPassed = true};
    struct Case {
        GS from, to;
        StateChangeContext context;
        bool allowed;
    };
    const Case cases[] = {
        // The road of a level, each move with its reason and without it.
        {GS::IN_GAME, GS::IS_ROLLING, complete, true},
        {GS::IN_GAME, GS::IS_ROLLING, none, false},
        {GS::IS_ROLLING, GS::IN_GAME, nextStep, true},
        {GS::IS_ROLLING, GS::IN_GAME, complete, false},
        {GS::IS_ROLLING, GS::IS_WINNING, full, true},
        {GS::IS_ROLLING, GS::IS_WINNING, none, false},
        {GS::IS_WINNING, GS::END_GAME_WIN, delayed, true},
        {GS::IS_WINNING, GS::END_GAME_WIN, full, false},
        {GS::IS_ROLLING, GS::END_GAME_LOOSE, none, true},
        {GS::IS_ROLLING, GS::END_GAME_LOOSE, full, false},
        {GS::MAIN_MENU, GS::IN_GAME, none, true},
        {GS::IN_GAME, GS::IN_GAME, none, true},
        // Leaving a result only through the loading scene.
        {GS::END_GAME_WIN, GS::IN_GAME, none, false},
        {GS::END_GAME_WIN, GS::IN_GAME, loading, true},
        {GS::END_GAME_LOOSE, GS::IN_GAME, loading, true},
        {GS::IS_WINNING, GS::IN_GAME, nextStep, false},
        // The main menu's way back comes with a reload.
        {GS::IN_GAME, GS::MAIN_MENU, none, false},
        {GS::IN_GAME, GS::MAIN_MENU, reload, true},
        // Skipped or backward moves, whatever the frame shows.
        {GS::IN_GAME, GS::END_GAME_WIN, all, false},
        {GS::IN_GAME, GS::IS_WINNING, all, false},
        {GS::IN_GAME, GS::END_GAME_LOOSE, all, false},
        {GS::IS_WINNING, GS::END_GAME_LOOSE, all, false},
        {GS::END_GAME_WIN, GS::END_GAME_LOOSE, all, false},
        {GS::END_GAME_LOOSE, GS::IS_ROLLING, all, false},
        {GS::IS_ROLLING, GS::MAIN_MENU, none, false},
        // States no part of the game enters.
        {GS::IN_GAME, GS::TUTORIAL, all, false},
        {GS::IS_ROLLING, GS::IS_LOSING, all, false},
        {GS::IN_GAME, GS::IS_END_LEVEL, all, false},
    };
    for (const Case& c : cases) {
        const StateChangeContext& x = c.context;
        EXPECT_EQ(FindAllowedTransition(c.from, c.to, x) != nullptr, c.allowed)
            << GameStateName(c.from) << " -> " << GameStateName(c.to) << " with"
            << (x.loadingSceneStarted ? " loading" : "") << (x.sceneLoadPending ? " reload" : "")
            << (x.stepAdvanced ? " next-step" : "") << (x.trackComplete ? " complete" : "")
            << (x.collectorFull ? " full" : "") << (x.winDelayPassed ? " delayed" : "");
    }
}

TEST(MonkeyTransitionCheck, CountsEachIllegalMoveAndDescribesTheFirstFew) {
    MonkeyTransitionCheck check(GS::IN_GAME);
    const StateChangeContext none{};
    check.AfterFrame(GS::IN_GAME, none, 0.5);
    check.AfterFrame(GS::IS_ROLLING, StateChangeContext{.trackComplete = true}, 1.0);
    check.AfterFrame(GS::IS_WINNING, StateChangeContext{.collectorFull = true}, 2.0);
    // The win screen comes with its delay, timed by the check: not after 1.5 s, after 2 s.
    MonkeyTransitionCheck early = check;
    early.AfterFrame(GS::END_GAME_WIN, none, 3.5);
    EXPECT_EQ(early.violations(), 1);
    check.AfterFrame(GS::END_GAME_WIN, none, 4.0);
    EXPECT_EQ(check.violations(), 0);
    check.AfterFrame(GS::IN_GAME, StateChangeContext{.loadingSceneStarted = true}, 5.0);
    EXPECT_EQ(check.violations(), 0);
    // A win out of play, skipping the roll and the winning state.
    check.AfterFrame(GS::END_GAME_WIN, StateChangeContext{.collectorFull = true}, 6.0);
    EXPECT_EQ(check.violations(), 1);
    ASSERT_EQ(check.notes().size(), 1u);
    EXPECT_EQ(check.notes()[0], "IN_GAME -> END_GAME_WIN at 6.00 s");
    // Then it goes wrong again and again; only the first few are described.
    check.AfterFrame(GS::IN_GAME, StateChangeContext{.loadingSceneStarted = true}, 7.0);
    for (int i = 0; i < 5; ++i) {
        check.AfterFrame(GS::TUTORIAL, none, 8.0 + i);
        check.AfterFrame(GS::IN_GAME, none, 8.5 + i);
    }
    EXPECT_EQ(check.violations(), 11);
    ASSERT_EQ(check.notes().size(), MonkeyTransitionCheck::KEPT_NOTES);
    EXPECT_EQ(check.notes()[1], "IN_GAME -> TUTORIAL at 8.00 s");
    EXPECT_EQ(check.notes()[2], "TUTORIAL -> IN_GAME at 8.50 s");
}

// Frames of a sixtieth of a second, each showing the same thing, `seconds` long.
void Feed(MonkeyStuckWatch& watch, double& clock, double seconds, MonkeyFrameView view) {
    for (const double end = clock + seconds; clock < end; clock += 1.0 / 60.0) {
        view.clock = clock;
        watch.AfterFrame(view);
    }
}

TEST(MonkeyStuckWatch, NormalPlayIsNeverStuckButEachWaitIsBounded) {
    MonkeyFrameView menu{.state = GS::IN_GAME, .inLevel = true};
    MonkeyFrameView play = menu;
    play.levelStarted = true;
    play.slidePossible = true;
    MonkeyFrameView glide = play;  // the camera gliding to the next step, a tile gliding
    glide.slidePossible = false;
    MonkeyFrameView roll = play;
    roll.state = GS::IS_ROLLING;
    MonkeyFrameView winning = play;
    winning.state = GS::IS_WINNING;
    MonkeyFrameView won = play;
    won.state = GS::END_GAME_WIN;
    const MonkeyFrameView loading{};

    // A long level: the menu, long thinking, rolls of a minute with glides between, the win.
    MonkeyStuckWatch watch;
    double clock = 0;
    Feed(watch, clock, 1.0 / 60.0, loading);
    Feed(watch, clock, 25, menu);
    for (int step = 0; step < 5; ++step) {
        Feed(watch, clock, 300, play);
        Feed(watch, clock, 0.15, glide);
        Feed(watch, clock, 170, roll);
        Feed(watch, clock, 15, glide);
    }
    // A restart while the board offers nothing: the menu again, then slides.
    Feed(watch, clock, 1, play);
    Feed(watch, clock, 10, glide);
    Feed(watch, clock, 1.0 / 60.0, loading);
    Feed(watch, clock, 5, menu);
    Feed(watch, clock, 4, glide);
    Feed(watch, clock, 30, play);
    Feed(watch, clock, 170, roll);
    Feed(watch, clock, 8, winning);
    Feed(watch, clock, 25, won);
    EXPECT_FALSE(watch.stuck()) << watch.why();

    struct Case {
        MonkeyFrameView view;
        double seconds;
        const char* why;
    };
    const MonkeyStuckLimits limits;
    const Case cases[] = {
        {roll, limits.roll, "IS_ROLLING for 180.0 s: the roll never ends"},
        {glide, limits.noSlide, "IN_GAME for 20.0 s: no tile can be slid and no roll runs"},
        {menu, limits.mainMenu, "IN_GAME for 30.0 s: the main menu does not leave when pressed"},
        {winning, limits.winning, "IS_WINNING for 10.0 s: the win screen never comes"},
        {won, limits.result, "END_GAME_WIN for 30.0 s: the result screen does not leave when tapped"},
        {loading, limits.outsideLevel, "IN_GAME for 5.0 s: the level scene does not come"},
    };
    // Restarts that bring back a board with nothing to slide do not end the wait for a slide.
    MonkeyStuckWatch restarted;
    double t = 0;
    for (int i = 0; i < 3; ++i) {
        Feed(restarted, t, 6, glide);
        Feed(restarted, t, 1.0 / 60.0, loading);
        Feed(restarted, t, 1, menu);
    }
    EXPECT_TRUE(restarted.stuck());
    EXPECT_EQ(restarted.why().rfind("IN_GAME for 20.", 0), 0u) << restarted.why();

    for (const Case& c : cases) {
        MonkeyStuckWatch bounded;
        double t = 0;
        Feed(bounded, t, c.seconds - 0.1, c.view);
        EXPECT_FALSE(bounded.stuck()) << c.why;
        Feed(bounded, t, 0.2, c.view);
        EXPECT_TRUE(bounded.stuck()) << c.why;
        EXPECT_EQ(bounded.why().substr(0, bounded.why().find(" for ")),
                  std::string(c.why).substr(0, std::string(c.why).find(" for ")));
        EXPECT_NE(bounded.why().find(std::string(c.why).substr(std::string(c.why).find(':'))),
                  std::string::npos)
            << bounded.why();
    }
}

// The real level scene on a step no slide can change: every cell is taken, and the track is not whole.
class MonkeyOnABlockedLevel : public ::testing::Test {
  protected:
    void SetUp() override {
        rw::Audio::SetOutput(nullptr);
        rw::Device::SetVibration(nullptr);
        rw::Device::SetStore(std::make_unique<rw::MemoryKeyValueStore>());
        rw::Device::SetNotifications(std::make_unique<rw::MemoryLocalNotifications>());
        rw::Device::SetAnalytics(std::make_unique<rw::RecordingAnalytics>());
        RegisterContent();
        // Every load of the level scene, a retry's or a restart's too, opens the blocked level.
        rw::SceneManager::Register(SceneNames::MAIN_SCENE_LEVEL, [](rw::Scene& scene) {
            LevelSource::Of(scene).Use([] {
                std::vector<TileList> steps;
                steps.push_back(ParseStep({"W W IN W W", "F F H F F", "F V F F F", "W W OUT W W"}).value());
                return DataLevel(ThemeType::CLASSIC, 5, 10, 10, std::move(steps));
            });
            BuildMainSceneLevel(scene);
        });
    }
    void TearDown() override { DataState::Reset(); }

    rw::EngineContext context;
};

TEST_F(MonkeyOnABlockedLevel, IsReportedStuckOnceNoSlideCameForTheLimit) {
    MonkeyRunOptions options;
    options.events = 100'000;  // the watch ends the run long before
    options.guidedShare = 0;
    const MonkeyRunResult run = RunMonkey(2, 1, options, nullptr);
    EXPECT_TRUE(run.stuck);
    EXPECT_EQ(run.stuckWhy.rfind("IN_GAME for 20.", 0), 0u) << run.stuckWhy;
    EXPECT_NE(run.stuckWhy.find("no tile can be slid and no roll runs"), std::string::npos) << run.stuckWhy;
    EXPECT_EQ(run.violations, 0);
    EXPECT_LT(run.events, options.events);
}

}  // namespace

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "autoplay/AutoPlayer.h"
#include "autoplay/LevelPlan.h"
#include "autoplay/LevelRun.h"
#include "autoplay/LevelSceneProbe.h"
#include "autoplay/PlayVerdict.h"
#include "content/Content.h"
#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/device/AnalyticsSink.h"
#include "engine/device/Device.h"
#include "engine/device/LocalNotifications.h"
#include "engine/device/MemoryKeyValueStore.h"
#include "engine/device/Vibrator.h"
#include "engine/input/ScriptedInput.h"
#include "game/Constants.h"
#include "game/DataState.h"
#include "game/GameSetup.h"
#include "levels/DailyLevel.h"
#include "levels/LevelFile.h"
#include "levels/LevelHandlers.h"
#include "services/storage/PreferenceService.h"
#include "support/ScratchDir.h"

using Brenmoor::Storage::PreferenceService;

namespace {

// Whole levels played headless through the real pointer path with real physics, in a store of their
// own. These plays are the slowest tests of the suite, so they are few; scripts/simulate-sweep plays the
// whole catalogue under several seeds.
class AutoplayLevel : public ::testing::Test {
  protected:
    void SetUp() override {
        rw::Screen::width = 540;
        rw::Screen::height = 960;
        ASSERT_TRUE(OpenGameServices(dir.path().string()));
        rw::Audio::SetOutput(nullptr);
        rw::Device::SetVibration(nullptr);
        RegisterContent();
    }
    void TearDown() override { DataState::Reset(); }
    ScratchDir dir;
    // The plays' engine context: it ends, with the files it holds open, before the folder goes.
    rw::EngineContext context;
};

// Entry 2 has two steps: the first step's end glass carries its balls down to pour them on the second.
// Entry 9 passes its balls through three subtraction doors. Each is won with every ball its doors give and
// the stars they light, and the win is recorded: the next level and the diamonds are saved.
TEST_F(AutoplayLevel, EntriesAreWonWithTheBallsAndStarsOfTheirDoorsAndTheWinIsSaved) {
    for (const int32_t level : {3, 10}) {
        SCOPED_TRACE("level " + std::to_string(level));
        PreferenceService::Set<int32_t>(Constants::MONEY_AMOUNT_KEY, 0);
        LevelRunOptions options;
        options.seed = 7;
        const LevelRunResult result = RunLevel(level, options);
        ASSERT_EQ(result.phase, AutoPlayer::Phase::WON) << result.failure;
        EXPECT_EQ(result.expectedStars, 3);
        EXPECT_EQ(result.stars, result.expectedStars);
        EXPECT_EQ(result.collected, result.expectedBalls);
        EXPECT_EQ(result.lost, 0);
        EXPECT_EQ(PreferenceService::Get<int32_t>(Constants::CURRENT_LEVEL_KEY, 0), level + 1);
        EXPECT_EQ(PreferenceService::Get<int32_t>(Constants::MONEY_AMOUNT_KEY, 0), result.stars);
    }
}

// Level 2's second step is one slide, which a quick player makes while the camera glides down and the
// glass that caught the first step's balls still floats toward its new place: the glass pours into the
// entry all the same, and every ball it carries reaches the collector.
TEST_F(AutoplayLevel, ATrackCompletedDuringTheGlidePoursIntoItsEntry) {
    for (const float after : {0.05f, 0.2f, 0.5f}) {
        SCOPED_TRACE("first press " + std::to_string(after) + " s after the step change");
        LevelRunOptions options;
        options.player.eager = true;
        options.player.stepStartWait = after;
        const LevelRunResult result = RunLevel(2, options);
        ASSERT_EQ(result.phase, AutoPlayer::Phase::WON) << result.failure;
        EXPECT_EQ(result.collected, result.expectedBalls);
        EXPECT_EQ(result.stars, 3);
        EXPECT_EQ(result.lost, 0);
    }
}

// A finger held down through the roll plays it faster with the same fixed steps: the level ends with the
// same counts as when nobody holds it, in less of the player's time. scripts/simulate-sweep 5 --hold-roll
// checks every entry under five seeds.
TEST_F(AutoplayLevel, AHeldRollEndsWithTheCountsOfAnUnheldOne) {
    LevelRunOptions options;
    options.seed = 3;
    const LevelRunResult unheld = RunLevel(1, options);
    options.player.holdRoll = true;
    const LevelRunResult held = RunLevel(1, options);
    ASSERT_EQ(unheld.phase, AutoPlayer::Phase::WON) << unheld.failure;
    ASSERT_EQ(held.phase, AutoPlayer::Phase::WON) << held.failure;
    EXPECT_EQ(held.collected, unheld.collected);
    EXPECT_EQ(held.stars, unheld.stars);
    EXPECT_EQ(held.lost, 0);
    EXPECT_LT(held.playSeconds, unheld.playSeconds - 2.0);
}

// A level read from a file plays in place of the catalogue; a play judged against the door arithmetic says
// why it does not show the level playable: cut short, it is stuck; won, it is fine for the balls its doors
// give and not for others.
TEST_F(AutoplayLevel, APackLevelIsJudgedByItsPlayUnderPhysics) {
    LevelFile::Reading reading = LevelFile::ReadText(
        "level theme POPCORN start 5 required 10 columns 4\n"
        "step\nW IN W W\nV:x3 E V F\nW OUT W W\n"
        "step\nW IN W W\nC90 E C270:x2 F\nW W OUT W\n",
        "pack.txt");
    ASSERT_TRUE(reading.ok());
    LevelHandlers::UsePack(std::make_shared<const LevelPack>(std::move(reading.pack)));
    LevelRunOptions options;
    options.limitSeconds = 2;
    EXPECT_EQ(PlayVerdict(RunLevel(1, options), 30), "stuck under physics");
    const LevelRunResult won = RunLevel(1);
    LevelHandlers::UsePack(nullptr);
    EXPECT_EQ(won.collected, 30);
    EXPECT_EQ(PlayVerdict(won, 30), "");
    EXPECT_EQ(PlayVerdict(won, 31), "other balls collected than the doors give");
}

// The daily pack's sample of twenty, every 19th level from the first (scripts/daily-sweep plays them under
// more seeds, or the whole pack): each is won with three stars, the balls of its doors and none lost.
TEST_F(AutoplayLevel, TheDailyPacksSampleIsWonUnderPhysics) {
    const LevelPack& daily = DailyLevel::Pack();
    LevelHandlers::UsePack(std::shared_ptr<const LevelPack>(&daily, [](const LevelPack*) {}));
    for (int32_t level = 1; level <= DailyLevel::PACK_SIZE; level += 19) {
        SCOPED_TRACE("daily level " + std::to_string(level));
        const LevelRunResult result = RunLevel(level);
        EXPECT_EQ(PlayVerdict(result, result.expectedBalls), "") << result.failure;
        EXPECT_EQ(result.expectedStars, 3);
    }
    LevelHandlers::UsePack(nullptr);
}

// A plan that cannot be played ends as stuck, with the reason, instead of waiting for ever.
TEST_F(AutoplayLevel, APlanAgainstTheBoardEndsStuckWithTheReason) {
    PreferenceService::Set<int32_t>(Constants::CURRENT_LEVEL_KEY, 1);
    DataState::Reset();
    rw::Random::Seed(3);
    rw::Application app(context);
    auto owned = std::make_unique<rw::ScriptedInput>();
    rw::ScriptedInput& input = *owned;
    app.SetInputSource(std::move(owned));
    rw::SceneManager::LoadScene(FirstSceneName());
    // Cell 0 of entry 0 is a wall: pressed and swiped, it never moves.
    LevelPlan plan = PlanLevel(LevelHandlers::GetDataLevel(1));
    plan.steps[0] = {Slide{0, DirectionType::DOWN}};
    LevelSceneProbe probe;
    AutoPlayer player(input, probe, plan);
    for (int frame = 0; frame < 60 * 60 && !player.Finished(); ++frame) {
        player.Tick();
        app.Tick(1.0f / 60.0f);
    }
    EXPECT_EQ(player.phase(), AutoPlayer::Phase::STUCK);
    EXPECT_EQ(player.swipes(), AutoPlayerOptions{}.swipeAttempts);
    EXPECT_NE(player.failure().find("cell 0 DOWN"), std::string::npos) << player.failure();
    EXPECT_EQ(DataState::GameState, GameState::IN_GAME);
}

}  // namespace

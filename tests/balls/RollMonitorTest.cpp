#include "balls/BallsCourse.h"
#include "balls/RollOutcome.h"
#include "engine/render/ParticleSystem.h"

namespace {

using rw::Vec2;
using rw::Vec3;

// The rules in their order, with the fastest ball's speed standing in for the live balls.
struct RuleCase {
    const char* name;
    RollView view;
    float fastest;
    RollOutcome outcome;
};

RollView Glass(int caught, int entries) {
    RollView v;
    v.hasEndGlass = true;
    v.glassCount = caught;
    v.ballEntries = entries;
    v.hasCollector = true;
    v.required = 10;
    return v;
}
RollView LastBoard(int collected, bool pending = false) {
    RollView v;
    v.ballEntries = 40;
    v.hasCollector = true;
    v.collected = collected;
    v.required = 10;
    v.countsPending = pending;
    return v;
}

TEST(RollOutcome, TheFirstMatchingRuleDecides) {
    RollView fullButGlass = Glass(5, 3);
    fullButGlass.collected = 30;
    const RuleCase cases[] = {
        {"caught some, none left", Glass(5, 0), 9.0f, RollOutcome::NEXT_STEP},
        {"caught some, all stopped", Glass(5, 12), 0.05f, RollOutcome::NEXT_STEP},
        {"caught some, one still moving", Glass(5, 12), 0.051f, RollOutcome::NONE},
        {"caught none, none left", Glass(0, 0), 0.0f, RollOutcome::LOSE},
        {"caught none, all stopped", Glass(0, 7), 0.05f, RollOutcome::LOSE},
        {"caught none, one moving", Glass(0, 7), 0.2f, RollOutcome::NONE},
        {"a full collector does not win on a board with a glass", fullButGlass, 0.06f, RollOutcome::NONE},
        {"last board short, all at 0.1", LastBoard(9), 0.1f, RollOutcome::LOSE},
        {"last board short, one at 0.11", LastBoard(9), 0.11f, RollOutcome::NONE},
        {"last board short, a ball still to count", LastBoard(9, true), 0.0f, RollOutcome::NONE},
        {"last board full, one at 0.07", LastBoard(10), 0.07f, RollOutcome::NONE},
        {"last board full, all at 0.05", LastBoard(10), 0.05f, RollOutcome::WIN},
        {"last board over, nothing moving", LastBoard(31), 0.0f, RollOutcome::WIN},
    };
    for (const RuleCase& c : cases) {
        RollView v = c.view;
        const float fastest = c.fastest;
        v.moving = [fastest](float t) { return fastest > t; };
        EXPECT_EQ(DecideRollOutcome(v), c.outcome) << c.name;
    }
}

// The monitor in a real frame: the spawner, an end glass or the end zone, and floating balls whose speed
// the test sets.
class RollMonitorTest : public BallsCourse {
  protected:
    void BuildBoardWithGlass(int caught) {
        Build(1, [this](rw::Scene&) { endGlasses->SpawnEnd(Vec3(0, 0, 0), 0); });
        glass = endGlasses->GetGlassController(0).Get();
        glass->SetCountBallValue(caught);
    }
    void BuildLastBoard(int collected) {
        Build(1, [this](rw::Scene& s) {
            end = s.Instantiate("Prefabs/EndLevel/CLASSIC/EndLevel")->GetComponent<EndLevelController>();
            end->SetCountBallsRequired(10);
        });
        for (int i = 1; i <= collected; ++i)
            end->SetCountBallsText(i);
    }
    void Roll() { DataState::GameState = GameState::IS_ROLLING; }

    GlassController* glass = nullptr;
    EndLevelController* end = nullptr;
};

TEST_F(RollMonitorTest, ABoardWhoseGlassCaughtNothingIsLostOnceEveryBallHasStopped) {
    BuildBoardWithGlass(0);
    BallController* ball = Drifting(Vec3(3, 5, 0), Vec2(0.051f, 0));
    host.Frames(5);
    EXPECT_EQ(DataState::GameState, GameState::IN_GAME) << "nothing happens outside a roll";
    Roll();
    host.Frames(5);
    EXPECT_EQ(DataState::GameState, GameState::IS_ROLLING) << "0.051 is moving";
    ball->rigidbody2D->SetVelocity(Vec2(0.05f, 0));
    host.Frames(2);
    EXPECT_EQ(DataState::GameState, GameState::END_GAME_LOOSE) << "0.05 is stopped";
}

TEST_F(RollMonitorTest, TheLastBoardIsLostShortOfTheCountOnceNothingMovesFasterThanATenth) {
    BuildLastBoard(9);
    BallController* ball = Drifting(Vec3(8, 6, 0), Vec2(0.11f, 0));
    Roll();
    host.Frames(5);
    EXPECT_EQ(DataState::GameState, GameState::IS_ROLLING);
    ball->rigidbody2D->SetVelocity(Vec2(0.1f, 0));
    host.Frames(2);
    EXPECT_EQ(DataState::GameState, GameState::END_GAME_LOOSE);
}

TEST_F(RollMonitorTest, AFullCollectorWinsWhenEverythingHasSettledAndTheScreenGetsTheStars2SecondsLater) {
    BuildLastBoard(10);
    BallController* ball = Drifting(Vec3(8, 6, 0), Vec2(0.07f, 0));
    Roll();
    host.Frames(5);
    EXPECT_EQ(DataState::GameState, GameState::IS_ROLLING) << "between 0.05 and 0.1 it waits";
    EXPECT_EQ(end->confetti->playCount(), 0);
    ball->rigidbody2D->SetVelocity(Vec2(0.05f, 0));
    host.Frames(2);
    EXPECT_EQ(DataState::GameState, GameState::IS_WINNING);
    EXPECT_EQ(end->confetti->playCount(), 1);
    // Balls counted during the delay still raise the stars handed over.
    for (int i = 11; i <= 20; ++i)
        end->SetCountBallsText(i);
    host.Seconds(1.9);
    EXPECT_EQ(DataState::GameState, GameState::IS_WINNING);
    host.Seconds(0.2);
    EXPECT_EQ(DataState::GameState, GameState::END_GAME_WIN);
    EXPECT_EQ(storePtr->GetInt(Constants::MONEY_AMOUNT_KEY, 0), 2) << "two stars at 20 of 10";
    EXPECT_EQ(end->confetti->playCount(), 1);
}

// A ball the collector has taken but not yet counted must not let the roll be lost one ball short.
TEST_F(RollMonitorTest, NoLossWhileATakenBallWaitsToBeCounted) {
    BuildLastBoard(9);
    BallController* last = Drifting(Vec3(0, -5.5f, 0.5f), Vec2(0, 0));
    last->transform().localScale = Vec3(0.3f);
    Roll();
    host.Frames(1);
    ASSERT_TRUE(last->isRemoving);
    ASSERT_TRUE(end->HasBallsToCount());
    host.Seconds(0.1);
    EXPECT_EQ(end->countCurrentBalls, 10);
    EXPECT_EQ(DataState::GameState, GameState::IS_WINNING);
}

// Balls that a routine has yet to make can still change the answer: nothing is decided before the last
// one is out, even when those made so far stop at once.
TEST_F(RollMonitorTest, NothingIsDecidedWhileACreationRoutineHasBallsToMake) {
    BuildBoardWithGlass(0);
    Wall(Vec2(4, 4.8f), Vec2(3, 0.2f));
    Roll();
    size_t madeWhenDecided = 0;
    spawner->GenerateBalls(3, Vec3(4, 5.1f, 0), -1, nullptr);
    for (int i = 0; i < 100 && DataState::GameState == GameState::IS_ROLLING; ++i) {
        host.Frames(1);
        madeWhenDecided = spawner->balls.size();
    }
    EXPECT_EQ(DataState::GameState, GameState::END_GAME_LOOSE);
    EXPECT_EQ(madeWhenDecided, 3u);
}

// A ball that misses the glass falls for ever unless it is taken out: below the board's catch line it is
// removed and counted as lost, and the roll ends.
TEST_F(RollMonitorTest, ABallThatFallsPastTheGlassIsRemovedAndCountedLost) {
    BuildBoardWithGlass(0);
    float line = 0;
    ASSERT_TRUE(spawner->GetCatchLine(line));
    EXPECT_LT(line, -4.0f) << "below the glass and the 2 units it dips";
    EXPECT_GT(line, -18.0f) << "above the next board";
    std::vector<BallExit> exits;
    spawner->AddExitListener([&](const BallController&, BallExit why) { exits.push_back(why); });
    SpawnOne(Vec3(3, 0, 0.5f));
    Roll();
    host.Seconds(3.0);
    EXPECT_EQ(spawner->GetLostBallCount(), 1);
    EXPECT_EQ(exits, std::vector<BallExit>{BallExit::FELL});
    EXPECT_TRUE(spawner->balls.empty());
    EXPECT_EQ(DataState::GameState, GameState::END_GAME_LOOSE);
}

}  // namespace

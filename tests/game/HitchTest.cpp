// A frame that stalls during a roll (the phone busy for half a second, or five): the frame loop runs at
// most its cap of fixed steps in it, no ball leaves the track, and the level ends as it does without the
// stall.
#include <gtest/gtest.h>

#include <cmath>

#include "balls/EndLevelController.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/DataState.h"
#include "tools/bench/LevelBallStream.h"

namespace {

struct Outcome {
    GameState state = GameState::IN_GAME;
    int collected = 0;
    int escaped = 0;
    int hitchSteps = 0;
};

// Level 1 with its track laid, played to its result; `hitch` seconds in one frame `at` seconds after the
// track is complete (no hitch when 0).
Outcome PlayLevelOne(float hitch, double at) {
    LevelBallStream::Options options;
    options.balls = 0;  // only the level's own balls
    options.holdEndZone = false;
    options.width = 270;
    options.height = 480;
    LevelBallStream level(options);
    Outcome out;
    const double start = rw::Time::time;
    bool hitched = hitch <= 0;
    while (!DataState::IsWinMenu() && !DataState::IsLoseMenu() && rw::Time::time - start < 60.0) {
        if (!hitched && rw::Time::time - start >= at) {
            const double before = rw::Time::fixedTime;
            level.Tick(hitch);
            out.hitchSteps =
                static_cast<int>(std::lround((rw::Time::fixedTime - before) / rw::Time::fixedDeltaTime));
            hitched = true;
            continue;
        }
        level.Tick();
    }
    out.state = DataState::GameState;
    out.escaped = level.escapedBalls();
    rw::Scene* scene = rw::SceneManager::GetActiveScene();
    if (const EndLevelController* end = scene ? scene->FindObjectOfType<EndLevelController>(true) : nullptr)
        out.collected = end->countCurrentBalls;
    return out;
}

struct HitchCase {
    float seconds;
    double at;  // into the roll: 1 s while balls pour and run down the track, 3 s when they land on the rope
};

class Hitch : public ::testing::TestWithParam<HitchCase> {
  protected:
    static const Outcome& Plain() {
        static const Outcome plain = PlayLevelOne(0.0f, 0.0);
        return plain;
    }
};

TEST_P(Hitch, StepsAtMostTheCapLosesNoBallAndEndsAsWithout) {
    const Outcome& plain = Plain();
    ASSERT_EQ(plain.state, GameState::END_GAME_WIN);
    ASSERT_EQ(plain.escaped, 0);
    ASSERT_GT(plain.collected, 0);

    const Outcome hitched = PlayLevelOne(GetParam().seconds, GetParam().at);
    EXPECT_EQ(hitched.hitchSteps, rw::Time::maxFixedStepsPerFrame);
    EXPECT_EQ(hitched.escaped, 0);
    EXPECT_EQ(hitched.state, plain.state);
    EXPECT_EQ(hitched.collected, plain.collected);
}

INSTANTIATE_TEST_SUITE_P(DuringARoll, Hitch,
                         ::testing::Values(HitchCase{0.5f, 1.0}, HitchCase{5.0f, 1.0}, HitchCase{0.5f, 3.0},
                                           HitchCase{5.0f, 3.0}));

}  // namespace

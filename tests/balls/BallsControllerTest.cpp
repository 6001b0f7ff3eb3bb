/*
 * Drives the ball spawner in a headless course and checks when balls are made, what state they
 * start in, which materials they get, when they count as rolling and how they leave. Each test
 * builds the course for a saved level first, then acts on the spawner and steps frames where time
 * or destruction matters. The spawner's list of handles is the state most checks turn on: a ball
 * joins it before its callback runs and drops out through Leave, while a ball destroyed in any
 * other way stays behind as an empty handle.
 */
#include <algorithm>
#include <cmath>

#include "balls/BallsCourse.h"
#include "engine/core/Resources.h"
#include "engine/render/MeshRenderer.h"

namespace {

using rw::Vec2;
using rw::Vec3;

// Adds nothing to the course; it gives these tests a suite name of their own.
class BallsControllerTest : public BallsCourse {};

TEST_F(BallsControllerTest, CreatesBallsOneEvery015SecondsEachJoiningTheListBeforeItsCallback) {
    Build(1);
    std::vector<double> times;
    std::vector<size_t> sizes;
    spawner->GenerateBalls(0, Vec3(0, 5, 0.5f), -1, [&] { times.push_back(-1); });
    host.Seconds(0.5);
    EXPECT_TRUE(spawner->balls.empty());
    EXPECT_TRUE(times.empty()) << "a count of 0 never calls back";

    // Times are taken relative to the call, since half a second has already passed in this test.
    const double t0 = rw::Time::time;
    spawner->GenerateBalls(3, Vec3(0, 5, 0.5f), -1, [&] {
        times.push_back(rw::Time::time - t0);
        // The size is read inside the callback, so 1, 2, 3 proves that each ball is in the list
        // before it is announced; a callback that ran first would give 0, 1, 2.
        sizes.push_back(spawner->balls.size());
    });
    EXPECT_EQ(spawner->balls.size(), 1u) << "the first ball is made in the call";
    EXPECT_TRUE(spawner->IsCreatingBalls());
    // Long enough for the creations at 0.15 s and 0.30 s, with time left for the routine to
    // finish.
    host.Seconds(0.4);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_EQ(sizes, (std::vector<size_t>{1, 2, 3}));
    EXPECT_NEAR(times[0], 0.0, 1e-6);
    // The tolerance is just over one 0.01 s frame, since a ball can only be made on a frame.
    EXPECT_NEAR(times[1], 0.15, 0.011);
    EXPECT_NEAR(times[2], 0.30, 0.011);
    EXPECT_FALSE(spawner->IsCreatingBalls());
}

TEST_F(BallsControllerTest, NewBallsAreTaggedScaledPushedDownAndCarryTheirDoor) {
    Build(1);
    BallController* plain = SpawnOne(Vec3(-2, 5, 0.5f));
    BallController* born = SpawnOne(Vec3(2, 5, 0.5f), 7);
    EXPECT_TRUE(plain->GetIndexDoors().empty());
    EXPECT_EQ(born->GetIndexDoors(), std::vector<int>{7});
    for (BallController* ball : {plain, born}) {
        EXPECT_EQ(ball->gameObject().tag, "Ball");
        EXPECT_EQ(ball->ballsController.Get(), spawner);
        EXPECT_EQ(ball->transform().parent(), &spawner->transform());
        // No frame has run since the balls were made, so the starting velocity can be compared
        // exactly, before gravity or contacts change it.
        EXPECT_EQ(ball->rigidbody2D->velocity(), Vec2(0, -0.75f));
        const Vec3 s = ball->transform().localScale;
        EXPECT_EQ(s.x, s.y);
        EXPECT_EQ(s.y, s.z);
        EXPECT_GE(s.x, 0.2f);
        EXPECT_LE(s.x, 0.45f);
    }
    EXPECT_EQ(plain->transform().position(), Vec3(-2, 5, 0.5f));

    // The bounds start outside the range on the wrong sides, so the first draw replaces both. The
    // draws must stay within 0.2 to 0.45 and also come within 0.01 of each end, which a range that
    // is too narrow would fail.
    float lo = 1, hi = 0;
    for (int i = 0; i < 2000; ++i) {
        const float s = BallsController::GetRandomScale();
        lo = std::min(lo, s);
        hi = std::max(hi, s);
    }
    EXPECT_GE(lo, 0.2f);
    EXPECT_LE(hi, 0.45f);
    EXPECT_LT(lo, 0.21f);
    EXPECT_GT(hi, 0.44f);
}

// Saved levels 1, 4, 7 and 10 play the four themes.
struct ThemeCase {
    // The saved level number handed to Build, which decides the theme.
    int level;
    std::string ballPath;
    std::vector<std::string> materials;  // empty: the ball keeps its resource's own
};

TEST_F(BallsControllerTest, EachThemeColoursItsBallsFromItsOwnMaterials) {
    const ThemeCase cases[] = {
        {1,
         "Prefabs/Balls/CLASSIC/Ball",
         {"Materials/Colors/Classic/Blue", "Materials/Colors/Classic/Pink", "Materials/Colors/Classic/Yellow",
          "Materials/Colors/Classic/Orange", "Materials/Colors/Classic/Green"}},
        {4,
         "Prefabs/Balls/MONEY/Ball",
         {"Materials/Colors/Money/Grey", "Materials/Colors/Money/Yellow", "Materials/Colors/Money/Orange"}},
        {7, "Prefabs/Balls/WOOD/Ball", {"Materials/Colors/Wood/White"}},
        {10, "Prefabs/Balls/POPCORN/Ball", {}},
    };
    for (const ThemeCase& c : cases) {
        SCOPED_TRACE(c.ballPath);
        ASSERT_TRUE(rw::Resources::Load<rw::Prefab>(c.ballPath));
        Build(c.level);
        std::vector<const rw::Material*> wanted;
        for (const std::string& path : c.materials) {
            ASSERT_TRUE(rw::Resources::Load<rw::Material>(path)) << path;
            // Materials are compared by address and only the raw pointer is kept, so this relies
            // on Resources returning the same living object each time the path is loaded.
            wanted.push_back(rw::Resources::Load<rw::Material>(path).get());
        }
        std::vector<const rw::Material*> seen;
        // Sixty balls make a missing colour very unlikely: with five equally likely colours, one
        // given colour is missed with a chance of 0.8 to the power 60, about 1.5 in a million.
        for (int i = 0; i < 60; ++i) {
            const rw::MeshRenderer* r =
                SpawnOne(Vec3(0, 0, 0))->gameObject().GetComponent<rw::MeshRenderer>();
            ASSERT_TRUE(r && r->material());
            seen.push_back(r->material());
        }
        if (wanted.empty()) {
            // The resource's own colour, the same on every ball.
            EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [&](auto* m) { return m == seen[0]; }));
            // Null tells the spawner's side that the theme has no colours to choose from.
            EXPECT_EQ(spawner->GetRandomMaterial(), nullptr);
            continue;
        }
        for (const rw::Material* m : seen)
            EXPECT_NE(std::find(wanted.begin(), wanted.end(), m), wanted.end());
        // The loop above rules out foreign materials; this one rules out a choice that is stuck on
        // some of them.
        for (const rw::Material* m : wanted)
            EXPECT_NE(std::find(seen.begin(), seen.end(), m), seen.end()) << "every colour turns up";
    }
}

TEST_F(BallsControllerTest, RollingIsStrictlyFasterThanTheThresholdAndGoneBallsNeverRoll) {
    Build(1);
    EXPECT_FALSE(spawner->IsStayRollingBalls(0.05f)) << "empty list";
    // The speed equals the threshold exactly, so 0.05 must say no while 0.049 says yes. The ball
    // floats without gravity, which would otherwise change its speed during the frames.
    BallController* exact = Drifting(Vec3(0, 0, 0), Vec2(0.05f, 0));
    host.Frames(2);
    EXPECT_FALSE(exact->IsRolling(0.05f));
    EXPECT_FALSE(spawner->IsStayRollingBalls(0.05f));
    EXPECT_TRUE(exact->IsRolling(0.049f));

    // This ball moves straight up, so vertical speed has to count as well. One fast ball is
    // enough, although the slow one is still in the list.
    BallController* fast = Drifting(Vec3(3, 0, 0), Vec2(0, 3));
    host.Frames(1);
    EXPECT_TRUE(spawner->IsStayRollingBalls(0.05f));
    // Destroyed without leaving the list, as when its scene ends: a safe handle to nothing, not moving.
    rw::Destroy(&fast->gameObject());
    // Destruction takes effect at the end of a frame, so the handle is not yet empty right after
    // the call.
    host.Frames(1);
    EXPECT_EQ(spawner->balls.size(), 2u);
    EXPECT_FALSE(spawner->balls[1]);
    EXPECT_FALSE(spawner->IsStayRollingBalls(0.05f));
}

TEST_F(BallsControllerTest, ABallLeavesOnceOutOfTheListHeardWholeAndCountedLostOnlyWhenItFell) {
    Build(1);
    struct Heard {
        BallExit why;
        Vec3 at;
        bool taken;
    };
    std::vector<Heard> heard;
    spawner->AddExitListener([&](const BallController& ball, BallExit why) {
        // Values are copied out during the call because the ball is destroyed soon after, and
        // isRemoving has to be read at that very moment.
        heard.push_back({why, ball.transform().position(), ball.isRemoving});
    });
    const BallExit reasons[] = {BallExit::DOOR, BallExit::GLASS, BallExit::COLLECTOR, BallExit::FELL,
                                BallExit::DISCARDED};
    // Handles instead of raw pointers, so that the destroyed balls can be checked as empty after
    // the next frame.
    std::vector<rw::Ref<BallController>> made;
    for (int i = 0; i < 5; ++i)
        made.emplace_back(SpawnOne(Vec3(static_cast<float>(i), 0, 0)));
    BallController* kept = SpawnOne(Vec3(9, 0, 0));
    for (int i = 0; i < 5; ++i) {
        made[i]->Leave(reasons[i]);
        // FELL is the reason that raises the lost count, so a repeated call that was acted on
        // would show there as well as in the number of calls heard.
        made[i]->Leave(BallExit::FELL);  // once gone, a second reason is not heard
    }
    ASSERT_EQ(heard.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(heard[i].why, reasons[i]);
        EXPECT_EQ(heard[i].at, Vec3(static_cast<float>(i), 0, 0)) << "heard before it is destroyed";
        EXPECT_TRUE(heard[i].taken) << "no trigger hears it after it left";
    }
    EXPECT_EQ(spawner->balls, (std::vector<rw::Ref<BallController>>{rw::Ref<BallController>(kept)}));
    // Only the fourth ball's first reason counts; had the repeated calls counted too, the total
    // would be 6.
    EXPECT_EQ(spawner->GetLostBallCount(), 1);
    host.Frames(1);
    for (const rw::Ref<BallController>& ball : made)
        EXPECT_FALSE(ball);

    // A ball out of the list, or with no spawner at all, still leaves.
    spawner->balls.clear();
    // Taken before Leave, since the raw pointer must not be used once the ball is destroyed.
    const rw::Ref<BallController> unlisted(kept);
    kept->Leave(BallExit::GLASS);
    BallController* orphan = SpawnOne(Vec3(0, 0, 0));
    orphan->ballsController = {};
    const rw::Ref<BallController> orphanRef(orphan);
    orphan->Leave(BallExit::GLASS);
    host.Frames(1);
    EXPECT_FALSE(unlisted);
    EXPECT_FALSE(orphanRef);
    // Five from the loop and one from the unlisted ball, which still reaches its spawner although
    // the list no longer holds it.
    EXPECT_EQ(heard.size(), 6u) << "the ball with no spawner has nobody to tell";
}

}  // namespace

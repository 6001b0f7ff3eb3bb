/*
 * Pours balls from a start glass into an end glass and checks the counting, the motion of both
 * glasses and what becomes of the balls. ThrowBall starts a timed creation routine in the spawner,
 * the balls fall through the end glass's trigger, and each catch raises its counter, vibrates and
 * takes the ball out of the spawner's list. BuildGlasses must come first in tests that use the
 * start and end pointers; the double catch test builds its own scene.
 */
#include <cmath>

#include "balls/BallsCourse.h"
#include "engine/core/Math.h"
#include "levels/LevelHandlers.h"

namespace {

using rw::Vec2;
using rw::Vec3;

// A start glass over an entry at (0, 10) and an end glass under an exit at (0, 0), with nothing between:
// what the start glass pours falls straight into the end glass.
class GlassTest : public BallsCourse {
  protected:
    void BuildGlasses() {
        Build(1);
        startGlasses->SpawnStart(Vec3(0, 10, 0), 0);
        endGlasses->SpawnEnd(Vec3(0, 0, 0), 0);
        host.Frames(1);
        start = startGlasses->GetGlassController(0).Get();
        end = endGlasses->GetGlassController(0).Get();
        ASSERT_TRUE(start && end);
    }
    GlassController* start = nullptr;
    GlassController* end = nullptr;
    // A member because the scene callback fills it during Build and the test resizes its checker
    // afterwards.
    DoorTile doubled;
};

TEST_F(GlassTest, SpawnPlacesNamesAndLabelsBothKinds) {
    BuildGlasses();
    EXPECT_EQ(start->gameObject().name, "GlassStart");
    EXPECT_EQ(end->gameObject().name, "GlassEnd");
    EXPECT_TRUE(start->isStart);
    EXPECT_FALSE(end->isStart);
    // The start glass rests 2 above its entry, 10 + 2 = 12, and the end glass 2 below its exit, 0
    // - 2 = -2.
    EXPECT_EQ(start->transform().position(), Vec3(0, 12, 0.5f));
    EXPECT_EQ(end->transform().position(), Vec3(0, -2, 0));
    EXPECT_EQ(end->initialPosition, Vec3(0, -2, 0));
    EXPECT_EQ(start->GetCountBallValue(), LevelHandlers::GetDataLevel().countStartBalls);
    EXPECT_EQ(end->countBall->text, "0");
    // Asking for a step that has no glass gives an empty reference, not an error.
    EXPECT_FALSE(startGlasses->GetGlassController(1));
    EXPECT_FALSE(endGlasses->GetGlassController(3));
    EXPECT_EQ(GlassesManager::GetOffset(true), 2.0f);
    // This offset is not the distance at which SpawnEnd rests the glass: that is -2, as checked
    // above.
    EXPECT_EQ(GlassesManager::GetOffset(false), -2.5f);
}

TEST_F(GlassTest, TheStartGlassTipsAndPoursIntoTheEndGlassWhichCountsDipsAndVibratesPerBall) {
    BuildGlasses();
    const int n = start->GetCountBallValue();
    ASSERT_EQ(n, 15);
    std::vector<double> births;
    std::vector<Vec3> places;
    std::vector<BallExit> exits;
    spawner->AddExitListener([&](const BallController&, BallExit why) { exits.push_back(why); });
    start->ThrowBall();
    float lowest = end->transform().localPosition.y;
    for (int frame = 0; frame < 500; ++frame) {
        const size_t before = spawner->balls.size();
        // ThrowBall makes the first ball itself, before a frame has run, so it is recorded here;
        // later ones are found as the entries past the list's size before the frame.
        if (frame == 0) {
            births.push_back(rw::Time::time);
            places.push_back(spawner->balls.back()->transform().position());
        }
        host.Frames(1);
        for (size_t i = before; i < spawner->balls.size(); ++i) {
            births.push_back(rw::Time::time);
            places.push_back(spawner->balls[i]->transform().position());
        }
        lowest = std::min(lowest, end->transform().localPosition.y);
    }
    ASSERT_EQ(births.size(), static_cast<size_t>(n));
    // Starts at 1 since a gap needs a predecessor. Births are noticed at frame ends, so gaps of
    // 0.15 seconds get a little slack. The first ball's place is not compared, as it was born
    // before the glass had a frame to move in.
    for (size_t i = 1; i < births.size(); ++i) {
        EXPECT_NEAR(births[i] - births[i - 1], 0.15, 0.011);
        EXPECT_EQ(places[i], start->center->position());
    }
    EXPECT_EQ(start->GetCountBallValue(), 0) << "counted down as the balls came out";
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(start->model->localRotation, rw::math::FromEuler(Vec3(-150, 0, 0)))), 1.0f,
                1e-4f)
        << "tipped by -150 about x";

    EXPECT_EQ(end->GetCountBallValue(), n);
    EXPECT_TRUE(spawner->balls.empty()) << "caught balls leave the list";
    EXPECT_EQ(exits, std::vector<BallExit>(static_cast<size_t>(n), BallExit::GLASS));
    EXPECT_EQ(scene().FindObjectsOfType<BallController>().size(), 0u) << "and are destroyed";
    EXPECT_EQ(VibrationsOf(20), n);
    // The rest height is -2, so the dip must exceed 0.3 and stay under 2.
    EXPECT_LT(lowest, -2.3f) << "the stream pulls the glass down";
    EXPECT_GT(lowest, -4.0f) << "never more than 2 below its rest";
    host.Seconds(3.0);
    EXPECT_NEAR(end->transform().localPosition.y, -2.0f, 0.01f) << "and it floats back";
}

TEST_F(GlassTest, AGlassPoursOnceWhateverItsCounterSaysAfterwards) {
    BuildGlasses();
    start->ThrowBall();
    host.Seconds(4.5);
    const int made = end->GetCountBallValue();
    ASSERT_EQ(made, 15);
    // Gives the emptied glass a count again, so that the second throw is refused for having poured
    // before and not for lack of balls.
    start->SetCountBallValue(5);
    start->ThrowBall();
    EXPECT_FALSE(spawner->IsCreatingBalls());
    host.Seconds(2.0);
    EXPECT_EQ(end->GetCountBallValue(), made);
}

TEST_F(GlassTest, AStartGlassCatchesNothing) {
    BuildGlasses();
    // Gives the start glass a trigger for the ball to fall into; without one, an unchanged count
    // would say little.
    auto* mouth = start->gameObject().AddComponent<rw::BoxCollider2D>();
    mouth->isTrigger = true;
    mouth->size = Vec2(1.6f, 1.0f);
    host.Frames(1);
    const int shown = start->GetCountBallValue();
    SpawnOne(Vec3(0, 13, 0.5f));
    host.Seconds(0.5);
    EXPECT_EQ(start->GetCountBallValue(), shown);
    EXPECT_EQ(spawner->balls.size(), 1u);
    EXPECT_EQ(VibrationsOf(20), 0);
}

// A ball is caught once: two end glasses on the same spot hear it in the same step and a door checker in
// the cup right after; only the first catch counts.
TEST_F(GlassTest, ACaughtBallIsCountedOnceAndRunsNoOtherTrigger) {
    Build(1, [this](rw::Scene& s) {
        endGlasses->SpawnEnd(Vec3(0, 0, 0), 0);
        endGlasses->SpawnEnd(Vec3(0, 0, 0), 1);
        doubled = AddDoorTile(s, 4, Vec2(0, -2.0f), DoorType::MULTIPLICATION, 5);
    });
    // The checker is made as wide as the glass mouth in the tests above, and Refit follows the new
    // size.
    doubled.checker->size = Vec2(1.6f, 0.4f);
    doubled.checker->Refit();
    SpawnOne(Vec3(0, 0.5f, 0.5f))->transform().localScale = Vec3(0.3f);
    host.Seconds(1.0);
    // Adding both counts leaves open which glass hears the ball first: 1 + 0 and 0 + 1 both pass,
    // while a double catch gives 2.
    const int caught = endGlasses->GetGlassController(0)->GetCountBallValue() +
                       endGlasses->GetGlassController(1)->GetCountBallValue();
    EXPECT_EQ(caught, 1);
    EXPECT_EQ(VibrationsOf(20), 1);
    EXPECT_FALSE(spawner->IsCreatingBalls());
    EXPECT_TRUE(spawner->balls.empty()) << "the door made no ball from it";
}

TEST_F(GlassTest, TheDriftGivesNoNaNForAZeroOrOppositeRestPoint) {
    BuildGlasses();
    // The rest point is the negated start: (0, 0, 0) gives two zero vectors, which have no
    // direction, and (0, 1, 0) gives (0, -1, 0), exactly opposite, where no single turning
    // direction exists.
    for (Vec3 from : {Vec3(0, 0, 0), Vec3(0, 1, 0)}) {
        end->transform().localPosition = from;
        end->initialPosition = -from;
        end->SetPositionY();
        host.Seconds(2.0);
        const Vec3 p = end->transform().localPosition;
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        // Being finite is not enough; after 2 seconds the glass must also have arrived.
        EXPECT_NEAR(glm::length(p - end->initialPosition), 0.0f, 0.02f);
    }
}

}  // namespace

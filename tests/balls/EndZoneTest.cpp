/*
 * Drops real balls on the end zone prefab and checks how its rope, collector and stars react.
 * BuildZone creates the zone with its required count and keeps pointers to its parts, so it has to
 * run before the other helpers. A ball's way is rope first, then bin: landings count the rope's
 * lock down to 0, the tear lets the balls through, and the collector below counts them up. Time
 * moves only when the host is stepped, so each wait in a test is simulated time and sets what may
 * have happened by then.
 */
#include "balls/BallsCourse.h"
#include "balls/EndElasticController.h"
#include "balls/StarsController.h"
#include "engine/physics/Rope.h"
#include "engine/physics/RopeSolver.h"
#include "engine/render/ParticleSystem.h"

namespace {

using rw::Vec2;
using rw::Vec3;

// The classic end zone at the origin, as the board makes it: instantiated and given its required count
// at once, before its components start.
class EndZoneTest : public BallsCourse {
  protected:
    // Returns void because a fatal ASSERT leaves its function with a plain return; results go into
    // the members below instead.
    void BuildZone(int required) {
        Build(1, [this, required](rw::Scene& s) {
            rw::GameObject* zone = s.Instantiate("Prefabs/EndLevel/CLASSIC/EndLevel");
            ASSERT_TRUE(zone);
            end = zone->GetComponent<EndLevelController>();
            end->SetCountBallsRequired(required);
        });
        elastic = end->endElasticController.Get();
        stars = end->starsController.Get();
        ASSERT_TRUE(elastic && stars && end->countBallsText && end->confetti);
    }
    // A ball dropped onto the rope from above, left to settle.
    BallController* DropOnRope(float x) {
        // Spawns at 1.5, above the rope, and the 0.4 seconds cover both the fall and the landing,
        // so callers can read the lock count as soon as this returns.
        BallController* ball = SpawnOne(Vec3(x, 1.5f, 0.5f));
        ball->transform().localScale = Vec3(0.3f);
        host.Seconds(0.4);
        return ball;
    }
    // A ball put straight into the bin, under the rope.
    BallController* IntoBin(float x) {
        // No time passes here, unlike in DropOnRope, so a test can watch the ball from before it
        // is taken.
        BallController* ball = SpawnOne(Vec3(x, -3.6f, 0.5f));
        ball->transform().localScale = Vec3(0.3f);
        return ball;
    }
    int TornElements() const {
        int n = 0;
        for (const rw::RopeElement& e : elastic->GetRope()->elements())
            n += e.torn;
        return n;
    }

    // Null until BuildZone has run; the scene owns these objects, not the test.
    EndLevelController* end = nullptr;
    EndElasticController* elastic = nullptr;
    StarsController* stars = nullptr;
};

TEST_F(EndZoneTest, SettingTheRequiredCountFillsTheLabels) {
    BuildZone(10);
    EXPECT_EQ(end->countBallsRequired, 10);
    EXPECT_EQ(end->countCurrentBalls, 0);
    EXPECT_EQ(end->countBallsText->text, "0 / 10");
    // The two counters run in opposite directions: the rope's lock starts at 10 and falls, the
    // label starts at 0 and rises.
    EXPECT_EQ(elastic->GetCountValue(), 10);
    EXPECT_EQ(stars->defaultScore, 10);
    EXPECT_EQ(stars->GetCountStars(), 0);
    EXPECT_FALSE(elastic->IsCut());
}

TEST_F(EndZoneTest, TheTenthBallOnTheRopeTearsItInTheMiddleAndTheBallsFallIntoTheBin) {
    BuildZone(10);
    // Held as a Ref taken before the tear, so that it can be asked later whether the object still
    // exists.
    rw::Ref<rw::Transform> lock = elastic->countValue->transform().parent();
    ASSERT_TRUE(lock);
    // Nine balls land 0.8 apart, from x = -3.2 to x = 3.2, which takes the lock from 10 to 1.
    for (int i = 0; i < 9; ++i)
        DropOnRope(-3.2f + 0.8f * i);
    EXPECT_EQ(elastic->GetCountValue(), 1);
    EXPECT_FALSE(elastic->IsCut());
    EXPECT_EQ(end->countCurrentBalls, 0) << "the rope holds them";

    // A ball that leaves the rope and lands again counts once.
    BallController* again = spawner->balls.front().Get();
    again->transform().localPosition = Vec3(-3.2f, 2.0f, 0.5f);
    // Setting the position leaves the velocity as it was, so it is zeroed for a fresh fall from
    // 2.0.
    again->rigidbody2D->SetVelocity(Vec2(0, 0));
    host.Seconds(0.5);
    EXPECT_EQ(elastic->GetCountValue(), 1);

    DropOnRope(0.0f);
    EXPECT_TRUE(elastic->IsCut());
    // The label may be destroyed together with its container, so a missing label is accepted as 0.
    EXPECT_EQ(elastic->countValue ? elastic->countValue->text : "0", "0");
    EXPECT_FALSE(lock) << "the lock label went with its container";
    // Fatal on purpose, as the next line indexes the list: with 41 elements, number 20 is the
    // middle one, with 20 on either side.
    ASSERT_EQ(elastic->GetRope()->elements().size(), 41u);
    EXPECT_TRUE(elastic->GetRope()->elements()[20].torn);
    EXPECT_EQ(TornElements(), 1);
    EXPECT_EQ(elastic->GetRope()->solver()->damping, 0.5f);

    host.Seconds(1.5);
    EXPECT_EQ(end->countCurrentBalls, 10) << "every ball on the rope fell in";
    EXPECT_EQ(end->countBallsText->text, "10 / 10");

    // An eleventh ball brushing the torn rope changes nothing.
    DropOnRope(-4.2f);
    // The count stays at 0 and does not go on to -1.
    EXPECT_EQ(elastic->GetCountValue(), 0);
    EXPECT_EQ(TornElements(), 1);
}

TEST_F(EndZoneTest, TheCollectorCountsABall005SecondsAfterItEntersThenDestroysItAndVibrates) {
    BuildZone(10);
    std::vector<BallExit> exits;
    spawner->AddExitListener([&](const BallController&, BallExit why) { exits.push_back(why); });
    BallController* ball = IntoBin(0.0f);
    const rw::Ref<BallController> ref(ball);
    // Steps single frames so that the clock for the delay starts in the frame the ball is taken:
    // 0.04 seconds later it is uncounted, and at 0.06 the 0.05 have passed.
    while (!ball->isRemoving)
        host.Frames(1);
    EXPECT_TRUE(end->HasBallsToCount());
    host.Seconds(0.04);
    EXPECT_EQ(end->countCurrentBalls, 0);
    EXPECT_EQ(VibrationsOf(20), 0);
    EXPECT_TRUE(exits.empty()) << "a ball leaves when it is counted";
    host.Seconds(0.02);
    EXPECT_EQ(end->countCurrentBalls, 1);
    EXPECT_EQ(exits, std::vector<BallExit>{BallExit::COLLECTOR});
    EXPECT_FALSE(end->HasBallsToCount());
    EXPECT_EQ(VibrationsOf(20), 1);
    host.Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(spawner->balls.empty()) << "a counted ball leaves the list";

    IntoBin(-2.0f);
    IntoBin(2.0f);
    host.Seconds(1.0);
    EXPECT_EQ(end->countBallsText->text, "3 / 10");
    EXPECT_EQ(exits, std::vector<BallExit>(3, BallExit::COLLECTOR));
}

TEST_F(EndZoneTest, StarsLightAtOneTwoAndThreeTimesTheRequiredCount) {
    BuildZone(10);
    const rw::SpriteRenderer* lit[3] = {stars->starContent1.Get(), stars->starContent2.Get(),
                                        stars->starContent3.Get()};
    struct Mark {
        int collected, stars;
        bool first, second, third;
    };
    // The counts sit on both sides of the steps at 10, 20 and 30; 31 shows that nothing changes
    // beyond the third star.
    const Mark marks[] = {{9, 0, false, false, false}, {10, 1, true, false, false},
                          {19, 1, true, false, false}, {20, 2, true, true, false},
                          {30, 3, true, true, true},   {31, 3, true, true, true}};
    int collected = 0;
    // The running count carries over between marks, so the score passes through every value from 1
    // to 31 as it would with balls arriving one at a time.
    for (const Mark& m : marks) {
        while (collected < m.collected)
            end->SetCountBallsText(++collected);
        SCOPED_TRACE(m.collected);
        EXPECT_EQ(stars->GetCountStars(), m.stars);
        EXPECT_EQ(lit[0]->enabled, m.first);
        EXPECT_EQ(lit[1]->enabled, m.second);
        EXPECT_EQ(lit[2]->enabled, m.third);
    }
    for (const rw::SpriteRenderer* star : lit) {
        const auto* sparkle = star->gameObject().GetComponentInChildren<rw::ParticleSystem>();
        ASSERT_TRUE(sparkle);
        EXPECT_EQ(sparkle->playCount(), 1) << "each star sparkles once, when it lights";
    }

    // The first star is already lit by now, so it is put out by hand; otherwise the check could
    // not tell a new lighting from the old one.
    stars->defaultScore = 0;
    stars->starContent1->enabled = false;
    stars->IncreaseScore(100);
    EXPECT_FALSE(stars->starContent1->enabled) << "no star unit, no star";
}

}  // namespace

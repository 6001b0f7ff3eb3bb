/*
 * Checks the rope from the plain geometry of its joints up to its behaviour under load, when torn,
 * moved, destroyed or drawn. Apart from the layout test, the tests build a RopeScene, run fixed
 * steps of 0.02 s and read the segment poses back. The rope lists its elements at once but gets
 * its bodies in the first step, so ends, limits and damping are set before that step and tears
 * come after it. The last test compares what Update and Draw see of the rope while physics runs
 * ahead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "engine/physics/Rope.h"
#include "engine/physics/RopeLayout.h"
#include "engine/physics/RopeSolver.h"
#include "engine/render/RenderBackend.h"
#include "physics/PhysicsScene.h"

namespace {

using rw::Vec2;
using rw::Vec3;

// 40 segments need 41 joints. The span of 9 with 5 % slack gives a chain of 9.45, so neighbours
// lie 0.23625 apart.
TEST(RopeLayout, SpacesTheJointsEvenlyAlongASagWithTheWantedLength) {
    const std::vector<Vec2> p = rw::LayRopeJoints(Vec2(-4.5f, 0), Vec2(4.5f, 0), 40, 0.05f);
    ASSERT_EQ(p.size(), 41u);
    EXPECT_EQ(p.front(), Vec2(-4.5f, 0));
    EXPECT_EQ(p.back(), Vec2(4.5f, 0));
    float length = 0;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        const float d = glm::length(p[i + 1] - p[i]);
        EXPECT_NEAR(d, 9 * 1.05f / 40, 1e-3) << i;
        length += d;
        EXPECT_LE(p[i + 1].y, 0);
        EXPECT_NEAR(p[i].y, p[40 - i].y, 1e-4) << "symmetric";
    }
    EXPECT_NEAR(length, 9 * 1.05f, 1e-3);
    EXPECT_LT(p[20].y, -1.0f) << "sags in the middle";

    for (Vec2 q : rw::LayRopeJoints(Vec2(0, 2), Vec2(6, 2), 6, 0))
        EXPECT_NEAR(q.y, 2, 1e-6) << "no slack: straight";
}

// The end zone's rope: 40 segments of 0.236 x 0.10 over 9 units with 5 % slack, under a solver.
struct RopeScene {
    // The order of these members matters: zone is created through host and solver through zone,
    // and members are initialised in the order they are declared.
    PhysicsHost host;
    rw::GameObject* zone = host.scene().CreateGameObject("zone");
    rw::RopeSolver* solver = zone->AddComponent<rw::RopeSolver>();
    rw::Rope* rope = nullptr;
    std::vector<rw::GameObject*> balls;

    // The rope sits below the zone in the hierarchy, and that is how it comes to use the zone's
    // solver.
    RopeScene() {
        rw::GameObject* object = host.scene().CreateGameObject("elastic", &zone->transform());
        rope = object->AddComponent<rw::Rope>();
    }
    // Balls of the game's sizes, dropped in two rows onto the middle of the rope.
    void DropBalls(int count) {
        for (int i = 0; i < count; ++i) {
            // Cycles through ten diameters from 0.2 to 0.425 without random numbers, so runs are
            // alike: ball 3 gives 21 % 10 = 1, so 0.225.
            const float diameter = 0.2f + 0.25f * static_cast<float>((i * 7) % 10) / 10.0f;
            balls.push_back(
                MakeBall(host.scene(), Vec2(-3 + 0.4f * (i % 15), 1 + 0.5f * (i / 15)), diameter));
        }
    }
    // The highest ball being under a height proves that all are. Without balls the result is -1e9,
    // which would pass such a check.
    float HighestBall() const {
        float y = -1e9f;
        for (const rw::GameObject* b : balls)
            y = std::max(y, b->transform().position().y);
        return y;
    }
    float LowestBall() const {
        float y = 1e9f;
        for (const rw::GameObject* b : balls)
            y = std::min(y, b->transform().position().y);
        return y;
    }
};

TEST(Rope, HasSegmentCountPlusOneElementsFromTheStart) {
    RopeScene s;
    EXPECT_FALSE(s.rope->isBuilt());
    ASSERT_EQ(s.rope->elements().size(), 41u);
    EXPECT_EQ(s.rope->elements()[0].segmentBefore, -1);
    // Segments run from 0 to 39, so the last element's segmentAfter is one past the end and not a
    // valid index for SegmentPose.
    EXPECT_EQ(s.rope->elements()[40].segmentAfter, 40);
    EXPECT_EQ(s.rope->solver(), s.solver);
    s.host.Steps(1);
    EXPECT_TRUE(s.rope->isBuilt());
    EXPECT_EQ(s.rope->elements().size(), 41u);
    EXPECT_EQ(s.host.physics().bodyCount(), 41) << "40 segments and the anchor";
    EXPECT_NEAR(s.rope->segmentSize().x, 0.236f, 5e-4);
    EXPECT_FLOAT_EQ(s.rope->segmentSize().y, 0.1f);
}

TEST(Rope, Holds30BallsAndDropsThemWithinASecondOfATearInTheMiddle) {
    RopeScene s;
    s.DropBalls(30);
    s.host.Steps(150);
    EXPECT_GT(s.LowestBall(), -2.0f) << "all resting on the rope";
    float lowestSegment = 0;
    for (int i = 0; i < 40; ++i)
        lowestSegment = std::min(lowestSegment, s.rope->SegmentPose(i).position.y);
    EXPECT_GT(lowestSegment, -2.0f);

    // 41 / 2 is 20, the joint between segments 19 and 20.
    const int middle = static_cast<int>(s.rope->elements().size()) / 2;
    s.rope->Tear(middle);
    s.rope->RebuildConstraints();
    EXPECT_TRUE(s.rope->elements()[20].torn);
    EXPECT_EQ(std::count_if(s.rope->elements().begin(), s.rope->elements().end(),
                            [](const rw::RopeElement& e) { return e.torn; }),
              1);
    // 50 steps of 0.02 s are one second.
    s.host.Steps(50);
    EXPECT_LT(s.HighestBall(), -3.5f) << "every ball fell through within a second";
}

// The end zone's rope (9.8 wide between walls, damped hard) carrying a pile of 300 balls for 40 seconds:
// under the weight, balls must not creep through the rope where two segments meet (they did after 30 s).
TEST(Rope, CarriesAHeavyPileWithoutLettingABallThroughItsSeams) {
    RopeScene s;
    s.rope->start = Vec2(-4.9f, 0);
    s.rope->end = Vec2(4.9f, 0);
    s.solver->damping = 2.0f;
    // The walls' inner faces are at x = -4.95 and 4.95, just outside the rope's ends, so balls
    // cannot slip past at the sides.
    for (float x : {-5.1f, 5.1f})
        MakeBox(s.host.scene(), Vec2(x, 0), Vec2(0.3f, 8.0f));
    for (int step = 0; step < 2000; ++step) {
        // One ball every fourth step puts the 300th in at step 1196, about 24 s, which leaves some
        // 16 s under the full weight.
        if (step % 4 == 0 && s.balls.size() < 300) {
            const float diameter = 0.2f + 0.25f * static_cast<float>((s.balls.size() * 7) % 10) / 10.0f;
            s.balls.push_back(MakeBall(s.host.scene(),
                                       Vec2(-3.9f + 0.5f * static_cast<float>(s.balls.size() % 16), 3.0f),
                                       diameter));
        }
        s.host.Steps(1);
    }
    // The scene has no floor, so a ball that slipped through early is still below the rope when
    // counted at the end.
    int below = 0;
    for (const rw::GameObject* ball : s.balls)
        below += Position2D(*ball).y < -2.6f;
    EXPECT_EQ(below, 0) << "balls under the rope";
}

TEST(Rope, TearingIgnoresBadIndicesAndRepeatsAndEachHalfHangsFromItsOwnAnchor) {
    RopeScene s;
    s.host.Steps(1);
    // -1 and 41 are the nearest indices outside 0 to 40. The repeated 20 must not change anything
    // either.
    s.rope->Tear(-1);
    s.rope->Tear(41);
    s.rope->Tear(20);
    s.rope->Tear(20);
    s.rope->RebuildConstraints();
    // A tear takes away a joint, not a body, so the count stays as built.
    EXPECT_EQ(s.host.physics().bodyCount(), 41);
    s.host.Steps(150);
    // Each half hangs down from its own anchor (20 segments of 0.236; the stiff joints keep a slight curl).
    const rw::RopeSegmentPose left = s.rope->SegmentPose(19), right = s.rope->SegmentPose(20);
    EXPECT_LT(left.position.x, -3.0f);
    EXPECT_GT(right.position.x, 3.0f);
    EXPECT_LT(left.position.y, -4.0f);
    EXPECT_LT(right.position.y, -4.0f);
}

TEST(Rope, LengthLimitsKeepTheLoadedRopeFromStretching) {
    for (bool limits : {true, false}) {
        RopeScene s;
        s.rope->limitStretch = limits;
        s.DropBalls(30);
        s.host.Steps(150);
        // With limits, no segment is farther from the start anchor than the chain's length up to it.
        float worst = 0;
        for (int i = 0; i < 40; ++i) {
            const float reach = glm::length(s.rope->SegmentPose(i).position - Vec2(-4.5f, 0));
            // The chain's length up to the middle of segment i is i + 0.5 segments: about 0.118
            // for the first and 9.33 for the last.
            worst = std::max(worst, reach - (static_cast<float>(i) + 0.5f) * s.rope->segmentSize().x);
        }
        if (limits) {
            EXPECT_LT(worst, 0.01f);
        } else {
            // The counter-check: it shows that this load does stretch a rope without limits, so
            // the check above means something.
            EXPECT_GT(worst, 0.01f) << "without limits the joints give a little under the load";
        }
    }
}

TEST(Rope, MovesRigidlyWithItsObject) {
    RopeScene s;
    s.zone->transform().localPosition = Vec3(0, -50, 0);  // moved before it is built
    s.host.Steps(100);
    const rw::RopeSegmentPose before = s.rope->SegmentPose(5);
    EXPECT_NEAR(before.position.y, -50.5f, 0.5f);
    s.zone->transform().localPosition = Vec3(10, -60, 0);
    // A single step keeps the rope's own motion within the tolerances below.
    s.host.Steps(1);
    const rw::RopeSegmentPose after = s.rope->SegmentPose(5);
    // Carried whole, then one step of its own sway.
    EXPECT_NEAR(after.position.x - before.position.x, 10, 0.01f);
    EXPECT_NEAR(after.position.y - before.position.y, -10, 0.01f);
    EXPECT_NEAR(after.angle, before.angle, 1.0f);
}

TEST(Rope, TheSolversDampingSlowsTheSwingOfATornHalf) {
    auto lowestAfterTear = [](float damping) {
        RopeScene s;
        s.solver->damping = damping;
        s.host.Steps(1);
        s.rope->Tear(20);
        // Half a second catches the torn half in mid-swing; segment 19 is its free end, and a
        // higher one has fallen less.
        s.host.Steps(25);
        return s.rope->SegmentPose(19).position.y;
    };
    EXPECT_GT(lowestAfterTear(10.0f), lowestAfterTear(0.0f) + 0.5f);
}

TEST(Rope, DestroyingTheRopeRemovesItsBodies) {
    RopeScene s;
    s.host.Steps(1);
    ASSERT_EQ(s.host.physics().bodyCount(), 41);
    rw::Destroy(&s.rope->gameObject());
    s.host.Steps(1);
    EXPECT_EQ(s.host.physics().bodyCount(), 0);
}

// What a frame draws is read while the next step may already run on the physics thread: the rope the
// drawing sees is the one the frame's update saw, not the step in hand, and reading it does not wait.
std::vector<rw::RopeSegmentPose> PosesOf(const rw::Rope& rope) {
    std::vector<rw::RopeSegmentPose> poses;
    for (int i = 0; i < rope.segmentCount; ++i)
        poses.push_back(rope.SegmentPose(i));
    return poses;
}
bool SamePoses(const std::vector<rw::RopeSegmentPose>& a, const std::vector<rw::RopeSegmentPose>& b) {
    // Compares exactly, since a single step may move the rope very little. Lists of different
    // length are unequal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.position == y.position && x.angle == y.angle;
    });
}

// Keeps the poses of the latest update for the drawing to compare with. The rope must be set
// before the first frame.
struct UpdateSight : rw::Component {
    const rw::Rope* rope = nullptr;
    std::vector<rw::RopeSegmentPose> seen;
    void Update() override { seen = PosesOf(*rope); }
};

struct DrawingSight : rw::RenderBackend {
    const rw::Rope* rope = nullptr;
    const UpdateSight* update = nullptr;
    int frames = 0, duringAStep = 0, asUpdated = 0;
    void Draw(rw::Scene& scene) override {
        ++frames;
        if (rw::PhysicsWorld::Of(scene).stepping()) ++duringAStep;
        // Long enough for the step in hand to end on its thread.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Poses read from the moving bodies would by now differ from those the update saw.
        if (SamePoses(PosesOf(*rope), update->seen)) ++asUpdated;
    }
};

TEST(Rope, ADrawingWhileTheNextStepRunsSeesTheRopeAsTheUpdateDid) {
    RopeScene s;
    s.DropBalls(20);
    auto* sight = s.host.scene().CreateGameObject("sight")->AddComponent<UpdateSight>();
    sight->rope = s.rope;
    auto backend = std::make_unique<DrawingSight>();
    // The app takes ownership of the backend below; this pointer remains for setting it up and
    // reading its counts.
    DrawingSight* drawing = backend.get();
    drawing->rope = s.rope;
    drawing->update = sight;
    s.host.app.SetRenderBackend(std::move(backend));
    s.host.app.SetPhysicsAhead(true);
    s.host.Steps(60);
    ASSERT_EQ(drawing->frames, 60);
    EXPECT_EQ(drawing->duringAStep, 60) << "every frame began its next step before drawing";
    EXPECT_EQ(drawing->asUpdated, 60);
    const std::vector<rw::RopeSegmentPose> before = sight->seen;
    // A rope at rest would make the poses match even if the drawing read the wrong step, so it
    // must still be moving.
    s.host.Steps(1);
    EXPECT_FALSE(SamePoses(sight->seen, before)) << "the rope still sways under the balls";
}

}  // namespace

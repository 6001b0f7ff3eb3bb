#include <gtest/gtest.h>

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rope.h"
#include "physics/PhysicsScene.h"

namespace {

using rw::Vec2;

// A ball that has fallen for a while, and a rope beside it.
struct Pending {
    PhysicsHost host;
    rw::Rigidbody2D* ball = nullptr;
    rw::Rope* rope = nullptr;
    Pending() {
        ball = MakeBall(host.scene(), Vec2(0, 5))->GetComponent<rw::Rigidbody2D>();
        rope = host.scene().CreateGameObject("rope")->AddComponent<rw::Rope>();
        rope->transform().localPosition = rw::Vec3(8, 0, 0);
        host.Steps(10);
    }
    rw::PhysicsWorld& world() { return host.physics(); }
};

TEST(PhysicsThread, WhileAStepIsPendingGettersReadTheLastWriteBackAndChangesWaitForIt) {
    Pending s;
    const Vec2 position = s.ball->position();
    const Vec2 velocity = s.ball->velocity();
    const int joints = s.world().system().world().GetJointCount();
    s.world().BeginStep(0.02f);
    ASSERT_TRUE(s.world().stepping());
    EXPECT_EQ(s.ball->position(), position);
    EXPECT_EQ(s.ball->velocity(), velocity);
    // A query waits for the thread but writes nothing back: the getters still read the last write-back.
    EXPECT_GT(s.world().bodyCount(), 40);
    EXPECT_TRUE(s.world().stepping());
    EXPECT_EQ(s.ball->position(), position);

    s.ball->SetVelocity(Vec2(3, 0));
    s.rope->Tear(20);
    EXPECT_EQ(s.ball->velocity(), Vec2(3, 0)) << "a change is read back at once";
    EXPECT_EQ(s.world().system().world().GetJointCount(), joints) << "the thread is done, the tear waits";
    s.world().FinishStep();
    // The step ran with the old velocity (the ball fell on); the change came after its write-back.
    EXPECT_LT(s.ball->position().y, position.y);
    EXPECT_EQ(s.ball->position().x, position.x);
    EXPECT_EQ(s.ball->velocity(), Vec2(3, 0));
    EXPECT_NE(s.world().system().world().GetJointCount(), joints) << "torn after the write-back";
}

TEST(PhysicsThread, TouchingBox2DWhileAStepIsInFlightStopsADebugBuild) {
#ifdef NDEBUG
    GTEST_SKIP() << "an assertion stops only a debug build";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            Pending s;
            s.world().BeginStep(0.02f);
            s.world().system().world().GetBodyCount();
        },
        "Box2D touched while a step is in flight");
#endif
}

}  // namespace

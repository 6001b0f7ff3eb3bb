/*
 * Runs rigid bodies in a headless scene and compares the body's state with the transform the game
 * reads. Each frame of the host is one fixed step of 0.02 s, so 50 steps make one second and the
 * expected positions can be worked out by hand. Poses travel both ways: a step writes the body's
 * pose to its object, and a transform moved by code carries the body along at the next step.
 * Changes to components or parents are therefore followed by at least one step before the result
 * is checked.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Handle.h"
#include "engine/physics/Rope.h"
#include "physics/PhysicsScene.h"

namespace {

using rw::Rigidbody2D;
using rw::Vec2;
using rw::Vec3;

// Box2D integrates velocity first, then position: after n steps of h under gravity g, the drop is
// g h^2 n (n + 1) / 2.
float DropAfter(int steps, float gravityScale) {
    // Must equal the frame length set by PhysicsHost, or the expected drops no longer match the
    // steps.
    const float h = 0.02f;
    // For 50 steps at scale 1: 9.81 * 0.0004 * 1275 = 5.003 down. The textbook g t^2 / 2 gives
    // 4.905 for the same second, a gap far wider than the tests' tolerance.
    return -9.81f * gravityScale * h * h * static_cast<float>(steps * (steps + 1)) / 2.0f;
}

TEST(Rigidbody2D, FallsUnderGravityScaledByItsGravityScale) {
    for (float gravityScale : {1.0f, 0.0f, 2.5f}) {
        PhysicsHost host;
        rw::GameObject* ball = MakeBall(host.scene(), Vec2(1, 10));
        ball->transform().localPosition.z = 3;
        auto* body = ball->GetComponent<Rigidbody2D>();
        body->SetGravityScale(gravityScale);
        host.Steps(50);
        EXPECT_NEAR(ball->transform().position().y, 10 + DropAfter(50, gravityScale), 1e-3) << gravityScale;
        // After exactly one second the speed has the same number as the acceleration.
        EXPECT_NEAR(body->velocity().y, -9.81f * gravityScale, 1e-3);
        EXPECT_FLOAT_EQ(ball->transform().position().x, 1);
        EXPECT_FLOAT_EQ(ball->transform().position().z, 3) << "the step keeps the object's z";
    }
}

TEST(Rigidbody2D, PropertiesSetBeforeTheFirstStepApplyWhenItEnters) {
    PhysicsHost host;
    rw::GameObject* ball = MakeBall(host.scene(), Vec2(0, 0));
    auto* body = ball->GetComponent<Rigidbody2D>();
    body->SetGravityScale(0);
    body->SetVelocity(Vec2(0, -0.75f));
    EXPECT_FALSE(body->isInWorld());
    // The component holds the velocity itself until the body exists, so it can be read back before
    // any step.
    EXPECT_EQ(body->velocity(), Vec2(0, -0.75f));
    host.Steps(50);
    EXPECT_TRUE(body->isInWorld());
    EXPECT_NEAR(ball->transform().position().y, -0.75f, 1e-4);
    EXPECT_GT(body->mass(), 0);
}

TEST(Rigidbody2D, KinematicBodiesMoveByVelocityAloneAndStaticOnesStay) {
    PhysicsHost host;
    rw::GameObject* kinematic = MakeBall(host.scene(), Vec2(0, 0), 0.3f, "kinematic");
    kinematic->GetComponent<Rigidbody2D>()->SetBodyType(Rigidbody2D::Type::Kinematic);
    // Gravity scale is left alone on purpose: y staying at 0 shows that gravity does not act on a
    // kinematic body.
    kinematic->GetComponent<Rigidbody2D>()->SetVelocity(Vec2(1, 0));
    rw::GameObject* still = MakeBall(host.scene(), Vec2(5, 0), 0.3f, "static");
    still->GetComponent<Rigidbody2D>()->SetBodyType(Rigidbody2D::Type::Static);
    host.Steps(50);
    EXPECT_NEAR(kinematic->transform().position().x, 1, 1e-4);
    EXPECT_FLOAT_EQ(kinematic->transform().position().y, 0);
    EXPECT_EQ(Position2D(*still), Vec2(5, 0));
}

TEST(Rigidbody2D, ABallRestsOnAFloorAtItsScaledRadiusAndItsObjectTurnsWithIt) {
    PhysicsHost host;
    MakeBox(host.scene(), Vec2(0, -0.5f), Vec2(20, 1));  // top face at y = 0
    // MakeBall scales a circle of radius 0.5 by the diameter, so 0.4 gives a radius of 0.2, the
    // height at which the centre comes to rest.
    rw::GameObject* ball = MakeBall(host.scene(), Vec2(0, 2), 0.4f);
    auto* body = ball->GetComponent<Rigidbody2D>();
    body->SetAngularVelocity(-90);
    host.Steps(150);
    // Box2D keeps a skin of about one linear slop (0.005) between resting shapes.
    EXPECT_NEAR(ball->transform().position().y, 0.2f, 0.012f);
    EXPECT_NE(body->rotation(), 0.0f);
    const Vec3 euler = rw::math::ToEuler(ball->transform().rotation());
    // The two angles may differ by a full turn, such as 270 against -90; DeltaAngle treats those
    // as equal.
    EXPECT_NEAR(rw::math::DeltaAngle(euler.z, body->rotation()), 0, 1e-3);
    EXPECT_FLOAT_EQ(euler.x, 0);
    EXPECT_FLOAT_EQ(euler.y, 0);
}

TEST(Rigidbody2D, MovingTheTransformFromCodeMovesTheBody) {
    PhysicsHost host;
    rw::GameObject* ball = MakeBall(host.scene(), Vec2(0, 0));
    auto* body = ball->GetComponent<Rigidbody2D>();
    // With gravity on, the single step after the move would add a drop of about 0.004 and the
    // exact comparison would fail.
    body->SetGravityScale(0);
    host.Steps(2);
    ball->transform().SetPosition(Vec3(7, 3, 0));
    host.Steps(1);
    EXPECT_EQ(body->position(), Vec2(7, 3));
    EXPECT_EQ(Position2D(*ball), Vec2(7, 3));
}

TEST(Rigidbody2D, AChildBodyKeepsItsWorldPathUnderAMovedParent) {
    PhysicsHost host;
    rw::GameObject* parent = host.scene().CreateGameObject("spawner");
    parent->transform().localPosition = Vec3(10, 0, 1);
    parent->transform().SetLocalEulerAngles(Vec3(0, 0, 90));
    rw::GameObject* ball = MakeBall(host.scene(), Vec2(0, 0));
    ball->transform().SetParent(&parent->transform(), false);
    ball->transform().localPosition = Vec3(2, 0, 0);  // world (10, 2, 1)
    host.Steps(10);
    const Vec3 world = ball->transform().position();
    EXPECT_NEAR(world.x, 10, 1e-4);
    // The parent is turned by 90 degrees, so this fall runs along the ball's local x axis. Ten
    // steps drop it by 9.81 * 0.0004 * 55 = 0.216 in world space.
    EXPECT_NEAR(world.y, 2 + DropAfter(10, 1), 1e-4);
    EXPECT_NEAR(world.z, 1, 1e-5);
}

TEST(Rigidbody2D, AChildBodyGoesOnWhileItsParentIsScaledToNothing) {
    // Scaled to nothing, the parent leaves no local place to write the body's pose into; the body goes on
    // and its transform shows it again once the parent has a size.
    PhysicsHost host;
    rw::GameObject* parent = host.scene().CreateGameObject("popping");
    rw::GameObject* ball = MakeBall(host.scene(), Vec2(0, 0));
    ball->transform().SetParent(&parent->transform(), false);
    ball->transform().localPosition = Vec3(2, 0, 0);
    host.Steps(5);
    const Vec2 before = Position2D(*ball);
    parent->transform().localScale = Vec3(0);
    host.Steps(5);
    // Converting a world position into a parent of zero scale would divide by zero; the local
    // position must keep a finite value meanwhile.
    EXPECT_TRUE(std::isfinite(ball->transform().localPosition.y));
    parent->transform().localScale = Vec3(1);
    host.Steps(1);
    const Vec2 body = ball->GetComponent<Rigidbody2D>()->position();
    EXPECT_NEAR(body.x, 2, 1e-4);
    EXPECT_LT(body.y, before.y);
    EXPECT_NEAR(Position2D(*ball).x, body.x, 1e-4);
    EXPECT_NEAR(Position2D(*ball).y, body.y, 1e-4);
}

TEST(Rigidbody2D, DestroyedBodiesLeaveTheWorldAtTheEndOfTheFrame) {
    PhysicsHost host;
    rw::GameObject* ball = MakeBall(host.scene(), Vec2(0, 0));
    // Handles rather than raw pointers, since they are still asked about after their components
    // are destroyed.
    rw::Ref<Rigidbody2D> body = ball->GetComponent<Rigidbody2D>();
    rw::Ref<rw::Collider2D> collider = ball->GetComponent<rw::Collider2D>();
    host.Steps(1);
    ASSERT_EQ(host.physics().bodyCount(), 1);

    rw::Destroy(ball);
    EXPECT_EQ(host.physics().bodyCount(), 1) << "still there until the end of the frame";
    // Does the end-of-frame removal directly, without running another step.
    host.scene().FlushDestroyed();
    EXPECT_EQ(host.physics().bodyCount(), 0);
    EXPECT_TRUE(body.IsGone());
    EXPECT_TRUE(collider.IsGone());
    host.Steps(2);
}

TEST(Rigidbody2D, RemovingTheBodyAloneLeavesItsColliderStaticInPlace) {
    PhysicsHost host;
    rw::GameObject* ball = MakeBall(host.scene(), Vec2(0, 0));
    host.Steps(5);
    rw::Destroy(ball->GetComponent<Rigidbody2D>());
    host.Steps(1);  // the body takes this frame's step, then goes
    // Read after the step above, because the ball still falls during it; from here on it must not
    // move at all.
    const Vec2 at = Position2D(*ball);
    host.Steps(20);
    EXPECT_EQ(Position2D(*ball), at);
    EXPECT_EQ(host.physics().bodyCount(), 1) << "the collider's own static body";
    EXPECT_TRUE(ball->GetComponent<rw::Collider2D>()->OverlapPoint(at));
    EXPECT_EQ(ball->GetComponent<rw::Collider2D>()->attachedRigidbody(), nullptr);
}

TEST(Rigidbody2D, ABodyAddedAfterItsColliderTakesTheColliderAlong) {
    PhysicsHost host;
    rw::GameObject* ball = host.scene().CreateGameObject("ball");
    ball->AddComponent<rw::CircleCollider2D>();
    // Gives the collider time to enter the world on a static body of its own. The count of 1
    // further down shows that body was replaced, not joined by a second one.
    host.Steps(3);
    auto* body = ball->AddComponent<Rigidbody2D>();
    host.Steps(10);
    EXPECT_EQ(host.physics().bodyCount(), 1);
    EXPECT_EQ(ball->GetComponent<rw::Collider2D>()->attachedRigidbody(), body);
    // A free fall of ten steps covers about 0.216, so passing -0.1 shows that the ball really
    // drops.
    EXPECT_LT(ball->transform().position().y, -0.1f);
}

TEST(Rigidbody2D, AnInactiveObjectsBodyStopsUntilItIsActiveAgain) {
    PhysicsHost host;
    rw::GameObject* ball = MakeBall(host.scene(), Vec2(0, 0));
    host.Steps(5);
    ball->SetActive(false);
    const float y = ball->transform().position().y;
    host.Steps(10);
    EXPECT_FLOAT_EQ(ball->transform().position().y, y);
    ball->SetActive(true);
    host.Steps(10);
    EXPECT_LT(ball->transform().position().y, y);
}

TEST(Rigidbody2D, ObjectsWhosePoseIsNotANumberWaitOutsideTheWorld) {
    // A position computed from bad data (a division by zero upstream) must not reach Box2D, which aborts.
    PhysicsHost host;
    rw::GameObject* holder = host.scene().CreateGameObject("holder");
    rw::GameObject* ball = MakeBall(host.scene(), Vec2(0, 0));
    rw::GameObject* box = &MakeBox(host.scene(), Vec2(0, 0), Vec2(1, 1))->gameObject();
    rw::GameObject* rope = host.scene().CreateGameObject("rope");
    rope->AddComponent<rw::Rope>()->segmentCount = 4;
    for (rw::GameObject* o : {ball, box, rope}) {
        o->transform().SetParent(&holder->transform(), false);
        // One bad coordinate is enough to keep an object out, even though y and z are valid.
        o->transform().localPosition = Vec3(std::nanf(""), 2, 0);
    }
    host.Steps(2);
    EXPECT_EQ(host.physics().bodyCount(), 0);

    // Setting a world position replaces the bad local one, and a single step then lets all three
    // objects in.
    for (rw::GameObject* o : {ball, box, rope})
        o->transform().SetPosition(Vec3(1, 2, 0));
    host.Steps(1);
    EXPECT_EQ(host.physics().bodyCount(), 1 + 1 + (1 + 4))
        << "the ball, the box, the rope's anchor and parts";
    EXPECT_TRUE(ball->GetComponent<rw::Collider2D>()->OverlapPoint(Position2D(*ball)));
}

}  // namespace

namespace {

// A small ball thrown fast at a thin wall: continuous collision stops it; without, it passes in one step.
// Box2D's continuous pass or, with it switched off, the tunnel guard.
TEST(Body, AFastBallStopsAtAThinWallWithOrWithoutTheContinuousPass) {
    for (bool continuous : {true, false}) {
        PhysicsHost host;
        host.physics().continuousPhysics = continuous;
        MakeBox(host.scene(), rw::Vec2(0, 0), rw::Vec2(0.05f, 4));
        rw::GameObject* ball = MakeBall(host.scene(), rw::Vec2(-1, 0), 0.2f);
        auto* body = ball->GetComponent<rw::Rigidbody2D>();
        body->SetGravityScale(0);
        // 60 * 0.02 = 1.2 units per step: unchecked, the ball would go from -1 to 0.2 at once.
        // With its radius of 0.1 it would then be clear of the wall, whose far face is at 0.025,
        // and no step would see them overlap.
        body->SetVelocity(rw::Vec2(60, 0));
        host.Steps(10);
        EXPECT_LT(Position2D(*ball).x, 0) << (continuous ? "on" : "off");
    }
}

}  // namespace

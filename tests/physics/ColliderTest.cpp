#include <gtest/gtest.h>

#include "engine/physics/EdgeCollider2D.h"
#include "physics/PhysicsScene.h"

namespace {

using rw::Vec2;
using rw::Vec3;

TEST(Collider2D, AStaticColliderFollowsItsSlidingAndReparentedObject) {
    PhysicsHost host;
    rw::BoxCollider2D* tile = MakeBox(host.scene(), Vec2(0, 0), Vec2(2, 2), "tile");
    host.Steps(1);
    EXPECT_TRUE(tile->OverlapPoint(Vec2(0.9f, 0)));

    // Slides one cell to the right over a few frames, as a tween would move it.
    for (int i = 1; i <= 5; ++i) {
        tile->transform().localPosition.x = 0.4f * static_cast<float>(i);
        host.Steps(1);
    }
    EXPECT_FALSE(tile->OverlapPoint(Vec2(0.5f, 0)));
    EXPECT_TRUE(tile->OverlapPoint(Vec2(2.9f, 0)));

    // Moves under a rotated, offset step object: the collider follows the world transform.
    rw::GameObject* step = host.scene().CreateGameObject("step");
    step->transform().localPosition = Vec3(0, -20, 0);
    step->transform().SetLocalEulerAngles(Vec3(0, 0, 90));
    tile->transform().SetParent(&step->transform(), false);
    tile->transform().localPosition = Vec3(4, 0, 0);  // world (0, -16)
    host.Steps(1);
    EXPECT_TRUE(tile->OverlapPoint(Vec2(0, -16)));
    EXPECT_FALSE(tile->OverlapPoint(Vec2(2, 0)));
}

TEST(Collider2D, BallsRestingOnAStaticColliderFallWhenItSlidesAway) {
    PhysicsHost host;
    rw::BoxCollider2D* tile = MakeBox(host.scene(), Vec2(0, -1), Vec2(2, 2), "tile");
    rw::GameObject* ball = MakeBall(host.scene(), Vec2(0, 0.5f));
    host.Steps(100);  // long enough for the ball to fall asleep
    const float resting = ball->transform().position().y;
    EXPECT_NEAR(resting, 0.15f, 0.012f);
    tile->transform().localPosition.x = 4;
    host.Steps(25);
    EXPECT_LT(ball->transform().position().y, resting - 0.5f);
}

TEST(Collider2D, ScaleAppliesToEveryShapeAndAChangeOfScaleRebuildsIt) {
    PhysicsHost host;
    rw::GameObject* object = host.scene().CreateGameObject("scaled");
    object->transform().localScale = Vec3(2, 3, 1);
    auto* circle = object->AddComponent<rw::CircleCollider2D>();
    circle->radius = 0.5f;
    circle->offset = Vec2(10, 0);  // centre at (20, 0), radius 1.5: the larger scale
    auto* box = object->AddComponent<rw::BoxCollider2D>();
    box->size = Vec2(1, 1);  // 2 x 3 around the origin
    host.Steps(1);
    EXPECT_TRUE(circle->OverlapPoint(Vec2(21.4f, 0)));
    EXPECT_FALSE(circle->OverlapPoint(Vec2(21.6f, 0)));
    EXPECT_TRUE(box->OverlapPoint(Vec2(0.9f, 1.4f)));
    EXPECT_FALSE(box->OverlapPoint(Vec2(1.1f, 0)));

    object->transform().localScale = Vec3(1, 1, 1);
    host.Steps(1);
    EXPECT_FALSE(box->OverlapPoint(Vec2(0.9f, 1.4f)));
    EXPECT_TRUE(circle->OverlapPoint(Vec2(10.4f, 0)));
}

TEST(Collider2D, DisabledCollidersLeaveTheWorldUntilEnabled) {
    PhysicsHost host;
    rw::BoxCollider2D* floor = MakeBox(host.scene(), Vec2(0, -0.5f), Vec2(10, 1));
    rw::GameObject* ball = MakeBall(host.scene(), Vec2(0, 0.5f));
    host.Steps(30);
    floor->enabled = false;
    host.Steps(25);
    EXPECT_LT(ball->transform().position().y, -1.0f) << "the ball fell through";
    EXPECT_FALSE(floor->OverlapPoint(Vec2(0, -0.5f)));
    floor->enabled = true;
    host.Steps(1);
    EXPECT_TRUE(floor->OverlapPoint(Vec2(0, -0.5f)));
}

TEST(Collider2D, DestroyingAFloorsColliderLetsTheBallThrough) {
    PhysicsHost host;
    rw::BoxCollider2D* floor = MakeBox(host.scene(), Vec2(0, -0.5f), Vec2(10, 1));
    rw::GameObject* ball = MakeBall(host.scene(), Vec2(0, 0.5f));
    host.Steps(100);
    rw::Ref<rw::Collider2D> handle = floor;
    rw::Destroy(floor);
    host.Steps(25);
    EXPECT_TRUE(handle.IsGone());
    EXPECT_EQ(host.physics().bodyCount(), 1);
    EXPECT_LT(ball->transform().position().y, -0.5f);
}

// Drops a ball onto a horizontal line from above and tells whether the line held it.
bool LineHolds(bool oneSided, bool pointsRightToLeft, float mirrorX) {
    PhysicsHost host;
    rw::GameObject* object = host.scene().CreateGameObject("line");
    object->transform().localScale = Vec3(mirrorX, 1, 1);
    auto* edge = object->AddComponent<rw::EdgeCollider2D>();
    edge->oneSided = oneSided;
    edge->points = {Vec2(-3, 0), Vec2(-1, 0), Vec2(1, 0), Vec2(3, 0)};
    if (pointsRightToLeft) std::reverse(edge->points.begin(), edge->points.end());
    rw::GameObject* ball = MakeBall(host.scene(), Vec2(0.5f, 1));
    host.Steps(60);
    return ball->transform().position().y > 0;
}

TEST(EdgeCollider2D, OneSidedChainsHoldOnlyOnTheRightOfTheirDirection) {
    struct Case {
        bool oneSided;
        bool rightToLeft;
        float mirror;
        bool holds;
    };
    // Walking right to left, the right-hand side is up: the ball falling from above is held.
    const Case cases[] = {
        {false, false, 1, true}, {false, true, 1, true},  // two-sided: both ways
        {true, true, 1, true},   {true, false, 1, false},
        {true, true, -1, true},  {true, false, -1, false},  // a mirrored object keeps its solid side
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LineHolds(c.oneSided, c.rightToLeft, c.mirror), c.holds)
            << "oneSided " << c.oneSided << " rightToLeft " << c.rightToLeft << " mirror " << c.mirror;
    }
}

TEST(EdgeCollider2D, TooFewDistinctPointsMakeNoShape) {
    PhysicsHost host;
    auto* edge = host.scene().CreateGameObject("dot")->AddComponent<rw::EdgeCollider2D>();
    edge->points = {Vec2(0, 0), Vec2(0.001f, 0)};
    edge->oneSided = true;
    rw::GameObject* ball = MakeBall(host.scene(), Vec2(0, 1));
    host.Steps(60);
    EXPECT_LT(ball->transform().position().y, 0);
}

}  // namespace

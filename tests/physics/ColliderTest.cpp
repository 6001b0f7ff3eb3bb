#include <gtest/gtest.h>

#include <cmath>
#include <functional>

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

// A tile under a row under a board, as the game nests them: a box collider off the tile's centre (its own
// static body) and a peg with a static Rigidbody2D. Whatever changes up the hierarchy, after a step the box
// is where the tile's transform puts it and the peg's body sits exactly on its object's world position.
TEST(Collider2D, StaticBodiesFollowEveryChangeUpTheirHierarchy) {
    struct Nest {
        rw::GameObject* board;
        rw::GameObject* row;
        rw::GameObject* tile;
        rw::GameObject* other;
    };
    struct Case {
        const char* change;
        std::function<void(Nest&)> apply;
    };
    const Case cases[] = {
        {"the tile slides", [](Nest& n) { n.tile->transform().localPosition.x += 3; }},
        {"the tile turns", [](Nest& n) { n.tile->transform().SetLocalEulerAngles(Vec3(0, 0, 90)); }},
        {"the row moves", [](Nest& n) { n.row->transform().localPosition.y -= 3; }},
        {"the board moves", [](Nest& n) { n.board->transform().localPosition = Vec3(-4, -6, 0); }},
        {"the board turns", [](Nest& n) { n.board->transform().SetLocalEulerAngles(Vec3(0, 0, -90)); }},
        {"the board grows", [](Nest& n) { n.board->transform().localScale = Vec3(2, 2, 1); }},
        {"the tile changes parent, keeping its local values",
         [](Nest& n) { n.tile->transform().SetParent(&n.other->transform(), false); }},
        {"the row changes parent, keeping its world pose",
         [](Nest& n) {
             n.other->transform().SetLocalEulerAngles(Vec3(0, 0, 30));
             n.row->transform().SetParent(&n.other->transform(), true);
             n.other->transform().localPosition.x += 3;
         }},
    };
    const Vec2 offset(1.5f, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        PhysicsHost host;
        rw::Scene& scene = host.scene();
        Nest n;
        n.board = scene.CreateGameObject("board");
        n.board->transform().localPosition = Vec3(0, -10, 0);
        n.row = scene.CreateGameObject("row", &n.board->transform());
        n.row->transform().localPosition = Vec3(0, 2, 0);
        n.tile = scene.CreateGameObject("tile", &n.row->transform());
        n.tile->transform().localPosition = Vec3(1, 0, 0);
        n.other = scene.CreateGameObject("other");
        n.other->transform().localPosition = Vec3(5, 5, 0);
        auto* box = n.tile->AddComponent<rw::BoxCollider2D>();
        box->size = Vec2(1, 1);
        box->offset = offset;
        rw::GameObject* peg = scene.CreateGameObject("peg", &n.tile->transform());
        peg->transform().localPosition = Vec3(-1, 0.5f, 0);
        auto* pegBody = peg->AddComponent<rw::Rigidbody2D>();
        pegBody->SetBodyType(rw::Rigidbody2D::Type::Static);
        peg->AddComponent<rw::CircleCollider2D>()->radius = 0.2f;
        host.Steps(3);  // settled: nothing has moved for a few steps

        const Vec3 before = n.tile->transform().TransformPoint(Vec3(offset, 0));
        c.apply(n);
        host.Steps(1);
        const Vec3 after = n.tile->transform().TransformPoint(Vec3(offset, 0));
        ASSERT_GT(glm::length(Vec2(after) - Vec2(before)), 1.5f) << "the case moves the box off its place";
        EXPECT_TRUE(box->OverlapPoint(Vec2(after)));
        EXPECT_FALSE(box->OverlapPoint(Vec2(before)));
        EXPECT_EQ(pegBody->position(), Position2D(*peg));
        EXPECT_NEAR(pegBody->rotation(), std::remainder(peg->transform().eulerAngles().z, 360.0f), 1e-3f);

        // Nothing moves from here on: the bodies stay exactly where they are.
        host.Steps(2);
        EXPECT_TRUE(box->OverlapPoint(Vec2(after)));
        EXPECT_EQ(pegBody->position(), Position2D(*peg));
    }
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

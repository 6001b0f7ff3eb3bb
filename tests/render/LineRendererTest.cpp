/*
 * Draws lines and ropes into a small bitmap and checks single pixels by world position. The first
 * test sets a line's points and style by hand; the second lets physics steps shape a rope, then
 * draws it whole and torn. Each change needs a new Draw before At or greenIn can see it.
 */
#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rope.h"
#include "engine/physics/RopeSolver.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RopeRenderer.h"

namespace {

using namespace rendertest;
using rw::Vec2;
using rw::Vec3;

TEST(LineRendererTest, DrawsABandOfItsWidthAlongItsPointsInItsObjectsSpace) {
    RenderScene s;
    rw::GameObject* o = s.scene.CreateGameObject("Line");
    o->transform().localPosition = {1, 1, 0};
    // With the object at (1, 1), the legs run (-2, -1) to (3, -1) to (3, 4).
    auto* line = o->AddComponent<rw::LineRenderer>();
    // An L: along x, then up.
    line->points = {Vec3(-3, -2, 0), Vec3(2, -2, 0), Vec3(2, 3, 0)};
    line->style.width = 1.0f;
    line->style.color = kRed;
    s.Draw();
    EXPECT_EQ(s.At(-1, -1), kRedPx) << "on the first leg";
    EXPECT_EQ(s.At(-1, -0.2f), kBlackPx) << "beyond half the width";
    EXPECT_EQ(s.At(3, 3), kRedPx) << "on the second leg";
    // About 0.57 from the joint, so a round corner of radius 0.5 would miss it.
    EXPECT_EQ(s.At(3.4f, -1.4f), kRedPx) << "the corner is filled";
    EXPECT_EQ(s.At(0, 2), kBlackPx) << "inside the bend";

    line->style.outline = 0.3f;
    line->style.outlineColor = kBlue;
    s.Draw();
    EXPECT_EQ(s.At(-1, -1), kRedPx);
    // 0.65 from the centre line: past the half width of 0.5, within 0.5 + 0.3.
    EXPECT_EQ(s.At(-1, -0.35f), kBluePx) << "the outline band rings it";
}

TEST(LineRendererTest, ARopeIsDrawnFromAnchorToAnchorAndInTwoPiecesOnceTorn) {
    RenderScene s;
    rw::GameObject* o = s.scene.CreateGameObject("Rope");
    auto* rope = o->AddComponent<rw::Rope>();
    rope->start = Vec2(-4, 2);
    rope->end = Vec2(4, 2);
    rope->segmentCount = 20;
    rope->slack = 0.0f;
    o->AddComponent<rw::RopeSolver>()->damping = 3.0f;
    auto* drawn = o->AddComponent<rw::RopeRenderer>();
    drawn->style.width = 0.4f;
    drawn->style.color = kGreen;
    s.scene.StartComponents();
    rw::PhysicsWorld::Of(s.scene).Step(0.02f);
    ASSERT_TRUE(rope->isBuilt());
    s.Draw();
    for (float x : {-3.8f, -1.0f, 0.0f, 2.5f, 3.8f})
        EXPECT_EQ(s.At(x, 2), kGreenPx) << x;

    rope->Tear(10);
    rope->RebuildConstraints();
    // 150 steps of 0.02 give the halves three simulated seconds to fall.
    for (int i = 0; i < 150; ++i)
        rw::PhysicsWorld::Of(s.scene).Step(0.02f);
    s.Draw();
    // Green pixels in a world box.
    auto greenIn = [&](Vec2 lo, Vec2 hi) {
        int n = 0;
        for (float y = lo.y; y <= hi.y; y += 0.1f) {
            // Tests the green channel against half brightness, so blended edge pixels can count
            // too.
            for (float x = lo.x; x <= hi.x; x += 0.1f)
                n += ((s.At(x, y) >> 8) & 0xFF) > 0x80;
        }
        return n;
    };
    EXPECT_EQ(greenIn(Vec2(-2, 1), Vec2(2, 3)), 0) << "the middle has fallen away";
    EXPECT_GT(greenIn(Vec2(-4.5f, -3), Vec2(-3, 2.2f)), 20) << "each half hangs from its anchor";
    EXPECT_GT(greenIn(Vec2(3, -3), Vec2(4.5f, 2.2f)), 20);
}

}  // namespace

/*
 * Checks how transforms combine local position, rotation and scale into world values through their
 * parents, and how the Euler and slerp helpers in rw::math behave. The transform tests build small
 * hierarchies in a headless scene, write local fields or call setters, and read back values that
 * must follow from the current state of the whole parent chain. The math tests need no scene.
 * World vectors are compared through ExpectNear within a tolerance, the local matrix exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "support/HeadlessApp.h"

namespace {

void ExpectNear(rw::Vec3 a, rw::Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, WorldValuesComposeThroughParents) {
    HeadlessApp host;
    rw::Scene& scene = host.Load("s", [](rw::Scene&) {});
    rw::GameObject* board = scene.CreateGameObject("board");
    board->transform().localPosition = {0, -20, 0};
    board->transform().localScale = {2, 2, 2};
    board->transform().SetLocalEulerAngles({0, 0, 90});
    rw::GameObject* tile = scene.CreateGameObject("tile", &board->transform());
    tile->transform().localPosition = {1, 0, 0};

    // From the inside out: (1,0,0) scaled by 2 is (2,0,0), turned 90 degrees about z it is
    // (0,2,0), and moved by the board it is (0,-18,0).
    ExpectNear(tile->transform().position(), {0, -18, 0});
    ExpectNear(tile->transform().lossyScale(), {2, 2, 2});
    ExpectNear(tile->transform().eulerAngles(), {0, 0, 90});

    // SetPosition takes a world point and runs the chain backwards: less the board's position it
    // is (4,0,0), turned back (0,-4,0), divided by 2 (0,-2,0).
    tile->transform().SetPosition({4, -20, 0});
    ExpectNear(tile->transform().localPosition, {0, -2, 0});
    ExpectNear(tile->transform().InverseTransformPoint(tile->transform().TransformPoint({1, 2, 3})),
               {1, 2, 3});
}

// Drawing and physics rely on world poses being the same from one frame to the next, whichever way they are
// worked out: the local matrix is translate * rotate * scale to the bit.
TEST(Transform, TheLocalMatrixIsTranslateRotateScaleExactly) {
    HeadlessApp host;
    rw::Scene& scene = host.Load("s", [](rw::Scene&) {});
    rw::Transform& t = scene.CreateGameObject("o")->transform();
    for (const rw::Vec3 degrees : {rw::Vec3(0, 0, 0), rw::Vec3(0, 0, 33.3f), rw::Vec3(-20, 47.1f, 11)}) {
        t.localPosition = {0.731f, -1.917f, 0.21f};
        t.SetLocalEulerAngles(degrees);
        t.localScale = {0.29f, 1.16f, -0.7f};
        // Rounding depends on the order of the products, so the expected matrix is built in the
        // stated order and compared with no tolerance.
        const rw::Mat4 expected = glm::scale(
            glm::translate(rw::Mat4(1.0f), t.localPosition) * glm::mat4_cast(t.localRotation), t.localScale);
        const rw::Mat4 got = t.LocalMatrix();
        for (int c = 0; c < 4; ++c) {
            for (int r = 0; r < 4; ++r)
                EXPECT_EQ(got[c][r], expected[c][r]) << "column " << c << ", row " << r;
        }
    }
}

TEST(Transform, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
    HeadlessApp host;
    rw::Scene& scene = host.Load("s", [](rw::Scene&) {});
    rw::GameObject* a = scene.CreateGameObject("a");
    a->transform().localPosition = {5, 0, 0};
    rw::GameObject* b = scene.CreateGameObject("b");
    b->transform().localPosition = {0, 3, 0};
    b->transform().SetLocalEulerAngles({0, 0, 45});
    rw::GameObject* glass = scene.CreateGameObject("glass", &a->transform());
    glass->transform().localPosition = {1, 1, 0};
    const rw::Vec3 world = glass->transform().position();

    // Keeping the world pose means new local values: the offset (6,-2,0) from b, turned back by 45
    // degrees, is about (2.83,-5.66,0), with a local turn of -45.
    glass->transform().SetParent(&b->transform());
    ExpectNear(glass->transform().position(), world);
    ExpectNear(glass->transform().eulerAngles(), {0, 0, 0});
    EXPECT_EQ(a->transform().childCount(), 0);
    EXPECT_EQ(b->transform().GetChild(0), &glass->transform());

    // With false the local values are kept and the world pose may jump; a transform without a
    // parent joins the end of the scene's roots.
    glass->transform().SetParent(nullptr, false);
    EXPECT_EQ(scene.roots().back(), &glass->transform());

    // A transform cannot move under its own descendant.
    rw::GameObject* child = scene.CreateGameObject("child", &glass->transform());
    glass->transform().SetParent(&child->transform());
    EXPECT_EQ(glass->transform().parent(), nullptr);
}

TEST(Transform, PlacingUnderAParentScaledToNothingKeepsAFinitePosition) {
    HeadlessApp host;
    rw::Scene& scene = host.Load("s", [](rw::Scene&) {});
    rw::GameObject* popIn = scene.CreateGameObject("popIn");
    popIn->transform().localScale = {0, 0, 0};
    rw::GameObject* star = scene.CreateGameObject("star");
    star->transform().localPosition = {1, 2, 0};
    // This call and the next turn a world position into a local one under a parent scale of 0,
    // where a plain division would give infinity or NaN.
    star->transform().SetParent(&popIn->transform());
    star->transform().SetPosition({5, 5, 0});
    const rw::Vec3 p = star->transform().localPosition;
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    popIn->transform().localScale = {1, 1, 1};
    EXPECT_TRUE(std::isfinite(star->transform().position().x));
}

TEST(Math, EulerRoundTripsAndTiltsAboutX) {
    const rw::Vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 270}, {10, 20, 30}, {210, 0, 0}};
    for (rw::Vec3 e : cases) {
        const rw::Quat q = rw::math::FromEuler(e);
        // The rotations are compared, not the angles, since one rotation has several Euler forms:
        // 210 and -150 degrees about x are the same. q and -q also turn alike, hence the absolute
        // value of the dot product.
        const rw::Quat back = rw::math::FromEuler(rw::math::ToEuler(q));
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
    }
    // A cup tipped by -150 degrees about x turns its up axis down and toward -z.
    const rw::Vec3 up = rw::math::FromEuler({-150, 0, 0}) * rw::Vec3(0, 1, 0);
    ExpectNear(up, {0, std::cos(150 * rw::kDeg2Rad), std::sin(-150 * rw::kDeg2Rad)});
}

TEST(Math, SlerpTurnsDirectionAndBlendsLength) {
    using rw::math::Slerp;
    // Halfway between lengths 1 and 2 is 1.5 and halfway through the right angle is 45 degrees, so
    // the result is about (1.06,1.06,0).
    ExpectNear(Slerp({1, 0, 0}, {0, 2, 0}, 0.5f), rw::Vec3(std::sqrt(0.5f), std::sqrt(0.5f), 0) * 1.5f);
    ExpectNear(Slerp({1, 0, 0}, {0, 2, 0}, 2.0f), {0, 2, 0});   // clamped to 1
    ExpectNear(Slerp({1, 0, 0}, {0, 2, 0}, -1.0f), {1, 0, 0});  // clamped to 0
    ExpectNear(Slerp({0, 3, 0}, {0, 3, 0}, 0.7f), {0, 3, 0});
    ExpectNear(Slerp({0, 1, 0}, {0, 3, 0}, 0.5f), {0, 2, 0});  // same direction: length only
    // Opposite vectors fix no plane to turn in, so only the length is checked.
    EXPECT_NEAR(glm::length(Slerp({1, 0, 0}, {-1, 0, 0}, 0.5f)), 1.0f, 1e-5f);
    ExpectNear(Slerp({0, 0, 0}, {0, 4, 0}, 0.25f), {0, 1, 0});
}

// Degenerate pairs (nothing to turn, no plane to turn in) still give a finite vector, never NaN.
TEST(Math, SlerpOfZeroTinyOrOppositeVectorsStaysFinite) {
    using rw::math::Slerp;
    // 1e-30 squared underflows to zero in a float, so that vector measures as length 0 although
    // its x is not zero.
    const std::pair<rw::Vec3, rw::Vec3> pairs[] = {
        {{0, 0, 0}, {0, 0, 0}},      {{0, 0, 0}, {1, 0, 0}},      {{2, 0, 0}, {0, 0, 0}},
        {{1e-30f, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {-1, 0, 0}},     {{0, 1, 0}, {0, -3, 0}},
        {{0, 0, 1}, {0, 0, -1}},     {{1, 1e-7f, 0}, {-1, 0, 0}}, {{0, 5, 0}, {0, 5, 0}},
    };
    for (const auto& [a, b] : pairs) {
        for (float t : {0.0f, 0.3f, 0.5f, 1.0f}) {
            const rw::Vec3 v = Slerp(a, b, t);
            EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z))
                << a.x << "," << a.y << "," << a.z << " -> " << b.x << "," << b.y << "," << b.z << " at "
                << t;
            // The length blends linearly even where the direction is arbitrary: from (0,1,0) to
            // (0,-3,0) at 0.5 it is 1 + 2 * 0.5 = 2.
            EXPECT_NEAR(glm::length(v), glm::length(a) + (glm::length(b) - glm::length(a)) * t, 1e-4f);
        }
    }
}

}  // namespace

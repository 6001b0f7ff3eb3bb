/*
 * Checks which collider a press at a world point finds. Each test fills the scene of its own host,
 * usually with 2 x 2 boxes marked as pointer targets, then compares the name of the picked object
 * with the expected one. No physics step runs here, so the answers have to come from the current
 * state of the scene.
 */
#include <gtest/gtest.h>

#include "engine/physics/EdgeCollider2D.h"
#include "physics/PhysicsScene.h"

namespace {

using rw::Vec2;

rw::BoxCollider2D* MakeTarget(rw::Scene& scene, Vec2 center, float z, std::string name) {
    rw::BoxCollider2D* box = MakeBox(scene, center, Vec2(2, 2), std::move(name));
    box->transform().localPosition.z = z;
    box->pointerTarget = true;
    return box;
}

std::string Picked(rw::PhysicsWorld& world, Vec2 at) {
    rw::Collider2D* c = world.Pick(at);
    return c ? c->gameObject().name : "none";
}

TEST(Pick, FindsThePressedTileBeforeAnyStepAndAfterItSlid) {
    PhysicsHost host;
    rw::BoxCollider2D* tile = MakeTarget(host.scene(), Vec2(0, 0), 0, "tile");
    EXPECT_EQ(Picked(host.physics(), Vec2(0.5f, 0.5f)), "tile") << "built this frame, not stepped yet";
    EXPECT_EQ(Picked(host.physics(), Vec2(3, 0)), "none");
    // The box now spans x 1 to 3, so (3, 0) lies on its edge and counts as a hit, while (0.5, 0)
    // is left outside.
    tile->transform().localPosition.x = 2;
    EXPECT_EQ(Picked(host.physics(), Vec2(3, 0)), "tile");
    EXPECT_EQ(Picked(host.physics(), Vec2(0.5f, 0)), "none");
}

TEST(Pick, TheTopmostTargetIsTheNearestTheCameraThenTheNewest) {
    PhysicsHost host;
    rw::Scene& scene = host.scene();
    MakeTarget(scene, Vec2(0, 0), 0, "back");
    MakeTarget(scene, Vec2(0.5f, 0), 1, "front");
    MakeTarget(scene, Vec2(-0.5f, 0), 1, "front, newer");
    // Nearest of all and wide enough to cover every press below, it would win each one if targets
    // were not told apart by pointerTarget.
    MakeBox(scene, Vec2(0, 0), Vec2(4, 4), "not a target")->transform().localPosition.z = 5;
    EXPECT_EQ(Picked(host.physics(), Vec2(0, 0)), "front, newer");
    EXPECT_EQ(Picked(host.physics(), Vec2(1.2f, 0)), "front");
    EXPECT_EQ(Picked(host.physics(), Vec2(0, 0.5f)), "front, newer");
    EXPECT_EQ(Picked(host.physics(), Vec2(-1.2f, 0)), "front, newer");
}

TEST(Pick, SkipsTargetsThatAreDisabledInactiveOrBeingDestroyed) {
    PhysicsHost host;
    rw::Scene& scene = host.scene();
    MakeTarget(scene, Vec2(0, 0), 0, "base");
    rw::BoxCollider2D* disabled = MakeTarget(scene, Vec2(0, 0), 1, "disabled");
    rw::BoxCollider2D* inactive = MakeTarget(scene, Vec2(0, 0), 2, "inactive");
    rw::BoxCollider2D* dying = MakeTarget(scene, Vec2(0, 0), 3, "dying");
    rw::BoxCollider2D* trigger = MakeTarget(scene, Vec2(0, 0), 4, "trigger");
    trigger->isTrigger = true;
    trigger->maskBits = 0;
    EXPECT_EQ(Picked(host.physics(), Vec2(0, 0)), "trigger")
        << "a trigger that touches nothing still takes presses";
    // One call destroys the collider alone, the next the whole object; both must stop taking
    // presses at once, with no step in between.
    rw::Destroy(trigger);
    rw::Destroy(&dying->gameObject());
    inactive->gameObject().SetActive(false);
    disabled->enabled = false;
    EXPECT_EQ(Picked(host.physics(), Vec2(0, 0)), "base");
}

TEST(Pick, EdgeCollidersHaveNoAreaToPress) {
    PhysicsHost host;
    auto* edge = host.scene().CreateGameObject("wall")->AddComponent<rw::EdgeCollider2D>();
    edge->points = {Vec2(-1, 0), Vec2(1, 0)};
    edge->pointerTarget = true;
    // The press lies exactly on the line, and still misses.
    EXPECT_EQ(Picked(host.physics(), Vec2(0, 0)), "none");
}

}  // namespace

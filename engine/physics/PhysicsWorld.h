#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/SceneSystem.h"

namespace rw {

class Collider2D;
class PhysicsSystem;
class Scene;

// The 2D physics world of one scene. Rigidbody2D, the colliders and Rope join it when they awake and enter
// the simulation at the next step (or pick), so a builder may still set their fields after AddComponent.
//
// One step, in order:
//  1. components that joined enter the world (bodies before colliders, so a collider finds its body);
//     disabled components and inactive objects leave it until they are active again, and objects whose
//     world pose is not a number (placed under a parent scaled to nothing) wait until it is;
//  2. colliders without a Rigidbody2D follow their object's world transform (only when it changed), and
//     a dynamic or kinematic body whose transform code has moved jumps to it;
//  3. Box2D advances dt with `velocityIterations` and `positionIterations`, without its own continuous
//     pass; round bodies that would have gone through a wall in it are put back (TunnelGuard.h);
//  4. every dynamic and kinematic body that moved writes its pose back to its object: x, y and the
//     rotation about z (z is kept, any tilt about x or y is replaced); under a parent scaled to nothing
//     there is no local pose to write, and writing resumes once the parent has a size again.
// Trigger enters found during the step wait for DispatchTriggerEvents.
//
// A step may also be taken in two halves, so that step 3 runs on the world's own thread while its caller
// goes on: BeginStep does 1 and 2 and hands 3 to the thread, FinishStep waits for it and does 4. In
// between, the components keep to what the last write-back left: their getters read the pose, velocity
// and mass cached then, and their changes (and a rope's tears) wait until FinishStep has written the step
// back. Queries (Pick, bodyCount, tunnelsStopped) wait for the thread but write nothing back, so a read
// between frames changes nothing the next frame does. Box2D itself is reached only through
// PhysicsSystem::world(), which asserts that no step is in flight.
class PhysicsWorld final : public SceneSystem {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    // The scene's world.
    static PhysicsWorld& Of(Scene& scene);
    void BeforeSceneEnds() override { FinishStep(); }
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Gravity, (0, -9.81) unless changed.
    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);
    int velocityIterations = 8;
    int positionIterations = 3;
    // Box2D's own continuous collision (time of impact): moving bodies cannot pass through static ones, and
    // bullets not through moving ones either, whatever their speed. Each impact found rescans every contact
    // of the world, so in dense piles pressed against walls it costs more than the rest of the step. Off by
    // default: the tunnel guard (step 3 above) keeps fast round bodies from crossing walls instead.
    bool continuousPhysics = false;

    // One fixed step of dt seconds.
    void Step(float dt);
    // The same step in two halves (see above). Beginning a step finishes the one in hand first.
    void BeginStep(float dt);
    void FinishStep();
    // A step was begun and not yet finished.
    bool stepping() const;
    // Milliseconds the world's thread spent on the last step begun with BeginStep.
    double lastThreadMilliseconds() const { return _threadMilliseconds; }

    // Delivers the trigger enters of the last step. For each sensor contact that began, the components of
    // each collider's object hear OnTriggerEnter2D with the other collider: first the trigger's object, then
    // the other's (for two triggers, the older one counts as the trigger). Enters are delivered in the
    // creation order of the trigger colliders, then of the entering ones. A collider that is being
    // destroyed, disabled or inactive takes part in no further enter; callbacks may create and destroy
    // objects freely. Every enter is reported, also a second one after the collider left and came back.
    void DispatchTriggerEvents();

    // The topmost collider containing worldPoint among those marked `pointerTarget` that are active,
    // enabled and not being destroyed, or nullptr. Topmost is the largest world z of the collider's object
    // (nearest the camera); on a tie the collider created last wins, as it is drawn last. Edge colliders
    // have no area and are never picked.
    Collider2D* Pick(Vec2 worldPoint);

    // Number of bodies in the simulation, rope parts and anchors included (tests watch removals with it).
    int bodyCount();
    // Round bodies whose step would have carried them through a wall, put back in front of it so far.
    long long tunnelsStopped();

    // The Box2D side, for the physics components only.
    PhysicsSystem& system() { return *_system; }

  private:
    bool SyncAndCheck(float dt);
    void Advance(float dt);

    std::unique_ptr<PhysicsSystem> _system;
    Vec2 _gravity;
    double _threadMilliseconds = 0;
};

}  // namespace rw

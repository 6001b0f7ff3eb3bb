#include "engine/physics/PhysicsWorld.h"

#include <chrono>

#include "engine/core/BackgroundJob.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsSystem.h"

namespace rw {

PhysicsWorld::PhysicsWorld()
    : _system(std::make_unique<PhysicsSystem>()), _gravity(FromB2(_system->world().GetGravity())) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(Scene& scene) {
    return scene.system<PhysicsWorld>();
}

Vec2 PhysicsWorld::gravity() const {
    return _gravity;
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    _gravity = gravity;
    PhysicsSystem& system = *_system;
    system.WhenSettled([&system, gravity] {
        b2World& world = system.world();
        world.SetGravity(ToB2(gravity));
        // Sleeping bodies would not notice.
        for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
            b->SetAwake(true);
    });
}

bool PhysicsWorld::stepping() const {
    return _system->pending();
}

void PhysicsWorld::Step(float dt) {
    FinishStep();
    // A dt of zero, below zero or NaN still brings scene changes into the world, but nothing
    // advances or is written back.
    if (!SyncAndCheck(dt)) return;
    Advance(dt);
    _system->WriteBack();
}

void PhysicsWorld::BeginStep(float dt) {
    FinishStep();
    if (!SyncAndCheck(dt)) return;
    if (!_system->_thread) _system->_thread = std::make_unique<BackgroundJob>();
    _system->_pending = _system->_inFlight = true;
    _system->_thread->Start([this, dt] {
        const auto start = std::chrono::steady_clock::now();
        Advance(dt);
        _threadMilliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    });
}

void PhysicsWorld::FinishStep() {
    if (!_system->_pending) return;
    _system->Settle();
    _system->_pending = false;
    _system->WriteBack();
    // What waited for the step, in the order it was asked.
    std::vector<std::function<void()>> waiting;
    waiting.swap(_system->_waiting);
    for (const std::function<void()>& change : waiting)
        change();
}

bool PhysicsWorld::SyncAndCheck(float dt) {
    _system->SyncFromScene();
    if (!(dt > 0)) return false;
    _system->world().SetContinuousPhysics(continuousPhysics);
    return true;
}

// Box2D's part of the step, on this thread or the world's: touches only the Box2D world (directly, for
// the step is the one call that may run while in flight), the tunnel guard and the trigger enters.
void PhysicsWorld::Advance(float dt) {
    b2World& world = _system->_world;
    _system->tunnelGuard.Record(world);
    world.Step(dt, velocityIterations, positionIterations);
    _system->tunnelGuard.Correct(world);
}

void PhysicsWorld::DispatchTriggerEvents() {
    FinishStep();
    _system->DispatchTriggerEvents();
}

Collider2D* PhysicsWorld::Pick(Vec2 worldPoint) {
    _system->Settle();
    // The scene may have changed since the last step (a frame without one, objects built this frame).
    _system->SyncFromScene();
    return _system->Pick(worldPoint);
}

long long PhysicsWorld::tunnelsStopped() {
    _system->Settle();
    return _system->tunnelGuard.stopped();
}

int PhysicsWorld::bodyCount() {
    _system->Settle();
    return _system->world().GetBodyCount();
}

}  // namespace rw

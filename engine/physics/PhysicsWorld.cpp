#include "engine/physics/PhysicsWorld.h"

#include <chrono>

#include "engine/core/BackgroundJob.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsSystem.h"

namespace rw {

PhysicsWorld::PhysicsWorld() : _system(std::make_unique<PhysicsSystem>()) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(Scene& scene) {
    return scene.system<PhysicsWorld>();
}

Vec2 PhysicsWorld::gravity() const {
    return FromB2(_system->world.GetGravity());
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    FinishStep();
    _system->world.SetGravity(ToB2(gravity));
    // Sleeping bodies would not notice.
    for (b2Body* b = _system->world.GetBodyList(); b; b = b->GetNext())
        b->SetAwake(true);
}

void PhysicsWorld::Step(float dt) {
    FinishStep();
    if (!SyncAndCheck(dt)) return;
    Advance(dt);
    _system->WriteBack();
}

void PhysicsWorld::BeginStep(float dt) {
    FinishStep();
    if (!SyncAndCheck(dt)) return;
    if (!_thread) _thread = std::make_unique<BackgroundJob>();
    _stepping = true;
    _thread->Start([this, dt] {
        const auto start = std::chrono::steady_clock::now();
        Advance(dt);
        _threadMilliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    });
}

void PhysicsWorld::FinishStep() {
    if (!_stepping) return;
    _stepping = false;
    _thread->Wait();
    _system->WriteBack();
}

bool PhysicsWorld::SyncAndCheck(float dt) {
    _system->SyncFromScene();
    if (!(dt > 0)) return false;
    _system->world.SetContinuousPhysics(continuousPhysics);
    return true;
}

// Box2D's part of the step: touches only the Box2D world, the tunnel guard and the trigger enters.
void PhysicsWorld::Advance(float dt) {
    _system->tunnelGuard.Record(_system->world);
    _system->world.Step(dt, velocityIterations, positionIterations);
    _system->tunnelGuard.Correct(_system->world);
}

void PhysicsWorld::DispatchTriggerEvents() {
    FinishStep();
    _system->DispatchTriggerEvents();
}

Collider2D* PhysicsWorld::Pick(Vec2 worldPoint) {
    FinishStep();
    // The scene may have changed since the last step (a frame without one, objects built this frame).
    _system->SyncFromScene();
    return _system->Pick(worldPoint);
}

long long PhysicsWorld::tunnelsStopped() {
    FinishStep();
    return _system->tunnelGuard.stopped();
}

int PhysicsWorld::bodyCount() {
    FinishStep();
    return _system->world.GetBodyCount();
}

}  // namespace rw

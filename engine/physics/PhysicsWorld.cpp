#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/PhysicsSystem.h"

namespace rw {

PhysicsWorld::PhysicsWorld() : _system(std::make_unique<PhysicsSystem>()) {}

PhysicsWorld::~PhysicsWorld() = default;

Vec2 PhysicsWorld::gravity() const {
    return FromB2(_system->world.GetGravity());
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    _system->world.SetGravity(ToB2(gravity));
    // Sleeping bodies would not notice.
    for (b2Body* b = _system->world.GetBodyList(); b; b = b->GetNext())
        b->SetAwake(true);
}

void PhysicsWorld::Step(float dt) {
    _system->SyncFromScene();
    if (!(dt > 0)) return;
    _system->world.SetContinuousPhysics(continuousPhysics);
    _system->tunnelGuard.Record(_system->world);
    _system->world.Step(dt, velocityIterations, positionIterations);
    _system->tunnelGuard.Correct(_system->world);
    _system->WriteBack();
}

void PhysicsWorld::DispatchTriggerEvents() {
    _system->DispatchTriggerEvents();
}

Collider2D* PhysicsWorld::Pick(Vec2 worldPoint) {
    // The scene may have changed since the last step (a frame without one, objects built this frame).
    _system->SyncFromScene();
    return _system->Pick(worldPoint);
}

long long PhysicsWorld::tunnelsStopped() const {
    return _system->tunnelGuard.stopped();
}

int PhysicsWorld::bodyCount() const {
    return _system->world.GetBodyCount();
}

}  // namespace rw

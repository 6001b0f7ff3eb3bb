#pragma once

#include "engine/core/Math.h"

namespace rw {

class Collider2D;

// The 2D physics world of one scene. (Placeholder until the Box2D world lands.)
class PhysicsWorld {
  public:
    // One fixed step of the simulation.
    void Step(float /*dt*/) {}
    // Delivers the trigger enters queued during the last step.
    void DispatchTriggerEvents() {}
    // Topmost collider at a world point whose object takes pointer callbacks, or nullptr.
    Collider2D* Pick(Vec2 /*point*/) { return nullptr; }
};

}  // namespace rw

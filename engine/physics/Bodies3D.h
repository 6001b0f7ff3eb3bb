#pragma once

#include "engine/core/Component.h"

namespace rw {

// A 3D rigid body and a character joint as records only: the engine simulates no 3D physics. They hold
// the switches a jointed body is driven by (kinematic or free, joint projection), so content built for a
// 3D physics engine keeps its shape and can be switched, and a 3D simulation could take them over later.
class Rigidbody : public Component {
  public:
    // Moved by animation (true) or left to the simulation (false).
    bool isKinematic = false;
};

class CharacterJoint : public Component {
  public:
    // Pull the joint back when it strays further than projectionDistance from where it should be.
    bool enableProjection = false;
    float projectionDistance = 0.1f;
};

}  // namespace rw

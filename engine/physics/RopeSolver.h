#pragma once

#include "engine/core/Component.h"

namespace rw {

// Settings of the ropes on its object and below it (each Rope uses the nearest solver on its object or an
// ancestor). The Box2D world does the solving; a change applies at the next physics step.
class RopeSolver final : public Component {
  public:
    // Velocity damping of every rope segment, per second (Box2D linear and angular damping).
    float damping = 0.5f;
};

}  // namespace rw

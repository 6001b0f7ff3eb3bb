#pragma once

#include "engine/physics/Collider2D.h"

namespace rw {

// A disc of `radius` around `offset`. Under a non-uniform scale the larger of the x and y scales applies.
class CircleCollider2D final : public Collider2D {
  public:
    float radius = 0.5f;

  protected:
    int CreateFixtures(b2Body& body, b2FixtureDef& def, Vec2 scale) const override;
};

}  // namespace rw

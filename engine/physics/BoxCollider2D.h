#pragma once

#include "engine/physics/Collider2D.h"

namespace rw {

// A rectangle of `size` centred on `offset`, aligned with its object's axes.
class BoxCollider2D final : public Collider2D {
  public:
    Vec2 size{1, 1};

  protected:
    int CreateFixtures(b2Body& body, b2FixtureDef& def, Vec2 scale) const override;
};

}  // namespace rw

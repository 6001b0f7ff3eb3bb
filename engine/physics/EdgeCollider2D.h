#pragma once

#include <optional>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace rw {

// A line through `points` (object space, shifted by `offset`).
//
// Two-sided by default: it stops bodies from both sides. A one-sided chain stops bodies only on the right of
// its direction (walking from the first point to the last, the solid face looks right) and lets them through
// from the left, without catching on its inner corners; `previousGhost` and `nextGhost` are the points
// before the first and after the last that a neighbouring chain continues through, so that a body rolls
// smoothly from one chain onto the next. Unset ghosts extend the chain straight out of its ends. A scale
// that mirrors the object keeps the solid side on the mirrored inside.
class EdgeCollider2D final : public Collider2D {
  public:
    std::vector<Vec2> points;
    bool oneSided = false;
    std::optional<Vec2> previousGhost;
    std::optional<Vec2> nextGhost;

  protected:
    int CreateFixtures(b2Body& body, b2FixtureDef& def, Vec2 scale) const override;
};

}  // namespace rw

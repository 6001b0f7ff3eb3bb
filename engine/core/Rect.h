#pragma once

#include "engine/core/Math.h"

namespace rw {

// An axis-aligned rectangle given by its lower-left and upper-right corners.
struct Rect {
    Vec2 min{0, 0};
    Vec2 max{0, 0};

    static Rect FromPositionSize(Vec2 position, Vec2 size) { return {position, position + size}; }

    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    // The point at normalised coordinates (0, 0 lower-left; 1, 1 upper-right).
    Vec2 PointAt(Vec2 normalized) const { return min + (max - min) * normalized; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace rw

#pragma once

#include <array>
#include <vector>

#include "engine/core/Math.h"

namespace rw {

// A one-sided wall (for EdgeCollider2D with oneSided set): its points, solid side toward the channel, and
// the ghost points that extend it straight out of its cell, so that a neighbouring channel continues it.
struct ChannelWall {
    std::vector<Vec2> points;
    Vec2 previousGhost{0, 0};
    Vec2 nextGhost{0, 0};
};

// The two walls of a channel `halfWidth` either side of its middle line across a square cell of half-size
// `halfCell` centred on the origin, from the middle of the side facing `in` to the middle of the side
// facing `out` (unit axis directions pointing out of the cell). Opposite sides give a straight channel;
// neighbouring sides a quarter circle about the corner they share, in `arcSegments` pieces. Each wall
// meets its side at a right angle, so every channel built this way joins its neighbours, and balls run
// through it either way.
std::array<ChannelWall, 2> MakeChannelWalls(Vec2 in, Vec2 out, float halfCell, float halfWidth,
                                            int arcSegments);

}  // namespace rw

#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace rw {

// Where the segments of a hanging rope meet: `segments` + 1 points from a to b, spaced evenly along a
// parabola that sags below the chord (towards -y) so that the path is (1 + slack) times as long as the
// chord. The first point is a and the last b. Slack is clamped to [0, 2].
std::vector<Vec2> LayRopeJoints(Vec2 a, Vec2 b, int segments, float slack);

}  // namespace rw

#pragma once

#include <vector>

#include "engine/render/DrawList.h"

namespace rw {

// A triangle of a repeating texture cut into pieces that each lie within one repeat, their texture
// coordinates moved into [0, 1]: for drawing through a GPU path that can only clamp at the edges. Corners
// of the pieces are interpolated (position, colour, coordinates); each piece is a fan around its first
// corner. A triangle spanning more than `maxRepeats` repeats along an axis is left whole.
std::vector<std::vector<DrawVertex>> SplitIntoRepeats(const DrawVertex& a, const DrawVertex& b,
                                                      const DrawVertex& c, int maxRepeats = 16);

}  // namespace rw

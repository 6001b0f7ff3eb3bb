#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Rect.h"

namespace rw {

class DrawList;

// Outline of a rectangle with rounded corners, counter-clockwise (y up) from the lower-left corner's
// arc; `segments` straight pieces per quarter circle. The radius is limited to half the shorter side.
std::vector<Vec2> RoundedRectOutline(const Rect& rect, float radius, int segments);

// Appends a convex polygon (points in order around it, in local units) mapped to the screen by
// `toScreen`, in one colour, with a smooth outline. A fan from its centre, so any convex shape works.
void AddConvexPolygon(DrawList& list, const std::vector<Vec2>& points, const Mat4& toScreen, Vec4 color);

}  // namespace rw

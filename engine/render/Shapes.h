#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Rect.h"

namespace rw {

class DrawList;

// A flat shape as triangles, with the sides that lie on its outline marked (bit e of a triangle: its
// edge from corner e to corner e + 1), ready for a mesh part or for drawing.
struct ShapeTriangles {
    std::vector<Vec2> points;
    std::vector<uint32_t> indices;
    std::vector<uint8_t> outline;  // one per triangle
};

// A rectangle with rounded corners (`segments` straight pieces per quarter circle; the radius is limited
// to half the shorter side). Cut across into wide triangles rather than fanned from the centre: the
// rasterizer's cost goes by rows of triangles, and slivers have many rows each.
ShapeTriangles RoundedRectShape(const Rect& rect, float radius, int segments);

// Appends a shape mapped to the screen by `toScreen`, in one colour, its outline drawn smooth.
void AddShape(DrawList& list, const ShapeTriangles& shape, const Mat4& toScreen, Vec4 color);

}  // namespace rw

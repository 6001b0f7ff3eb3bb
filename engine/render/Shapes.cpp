#include "engine/render/Shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"

namespace rw {

ShapeTriangles RoundedRectShape(const Rect& rect, float radius, int segments) {
    ShapeTriangles s;
    const float r = std::clamp(radius, 0.0f, std::min(rect.width(), rect.height()) * 0.5f);
    auto point = [&s](Vec2 p) {
        s.points.push_back(p);
        return static_cast<uint32_t>(s.points.size() - 1);
    };
    auto triangle = [&s](uint32_t a, uint32_t b, uint32_t c, uint8_t outline) {
        s.indices.insert(s.indices.end(), {a, b, c});
        s.outline.push_back(outline);
    };
    if (r <= 0.0f || segments < 1) {
        const uint32_t a = point(rect.min), b = point({rect.max.x, rect.min.y}), c = point(rect.max),
                       d = point({rect.min.x, rect.max.y});
        triangle(a, b, c, 0b011);
        triangle(a, c, d, 0b110);
        return s;
    }
    // Three bands, each a run of wide triangles across the whole shape: the bottom cap between the two
    // lower corners, the middle rectangle, the top cap. Left and right sides step down or up the arcs
    // together, so every row of pixels meets only a couple of triangles.
    const int n = segments;
    auto arcPoint = [&](Vec2 centre, float degrees) {
        const float a = degrees * kDeg2Rad;
        return centre + r * Vec2(std::cos(a), std::sin(a));
    };
    const Vec2 lowLeft = rect.min + Vec2(r, r), lowRight{rect.max.x - r, rect.min.y + r};
    const Vec2 highRight = rect.max - Vec2(r, r), highLeft{rect.min.x + r, rect.max.y - r};
    std::vector<uint32_t> bottomL, bottomR, topL, topR;
    for (int k = 0; k <= n; ++k) {
        const float t = 90.0f * static_cast<float>(k) / static_cast<float>(n);
        bottomL.push_back(point(arcPoint(lowLeft, 180.0f + t)));  // from the left side down to the bottom
        bottomR.push_back(point(arcPoint(lowRight, 360.0f - t)));
        topL.push_back(point(arcPoint(highLeft, 180.0f - t)));  // from the left side up to the top
        topR.push_back(point(arcPoint(highRight, t)));
    }
    for (int k = 0; k < n; ++k) {
        // Bottom cap, row k + 1 below row k; the bottom side is the outline on the last row.
        const uint8_t bottom = k + 1 == n ? 0b001 : 0;
        triangle(bottomL[k + 1], bottomR[k + 1], bottomR[k], static_cast<uint8_t>(0b010 | bottom));
        triangle(bottomL[k + 1], bottomR[k], bottomL[k], 0b100);
    }
    triangle(bottomL[0], bottomR[0], topR[0], 0b010);
    triangle(bottomL[0], topR[0], topL[0], 0b100);
    for (int k = 0; k < n; ++k) {
        // Top cap, row k + 1 above row k; the top side is the outline on the last row.
        const uint8_t top = k + 1 == n ? 0b010 : 0;
        triangle(topL[k], topR[k], topR[k + 1], 0b010);
        triangle(topL[k], topR[k + 1], topL[k + 1], static_cast<uint8_t>(0b100 | top));
    }
    return s;
}

void AddShape(DrawList& list, const ShapeTriangles& shape, const Mat4& toScreen, Vec4 color) {
    const uint32_t first = static_cast<uint32_t>(list.vertexCount());
    for (const Vec2& p : shape.points)
        list.AddVertex(Vec2(toScreen * Vec4(p, 0.0f, 1.0f)), color);
    for (size_t t = 0; t < shape.outline.size(); ++t) {
        list.AddTriangle(first + shape.indices[3 * t], first + shape.indices[3 * t + 1],
                         first + shape.indices[3 * t + 2], shape.outline[t]);
    }
}

}  // namespace rw

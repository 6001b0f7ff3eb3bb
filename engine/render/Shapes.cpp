#include "engine/render/Shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"

namespace rw {

std::vector<Vec2> RoundedRectOutline(const Rect& rect, float radius, int segments) {
    const float r = std::clamp(radius, 0.0f, std::min(rect.width(), rect.height()) * 0.5f);
    if (r <= 0.0f || segments < 1)
        return {rect.min, {rect.max.x, rect.min.y}, rect.max, {rect.min.x, rect.max.y}};
    // Corner centres, in counter-clockwise order, each with the angle its arc starts at.
    const Vec2 centres[4] = {rect.min + Vec2(r, r),
                             {rect.max.x - r, rect.min.y + r},
                             rect.max - Vec2(r, r),
                             {rect.min.x + r, rect.max.y - r}};
    const float starts[4] = {kPi, 1.5f * kPi, 0.0f, 0.5f * kPi};
    std::vector<Vec2> out;
    out.reserve(static_cast<size_t>(4 * (segments + 1)));
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i <= segments; ++i) {
            const float a = starts[c] + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(segments);
            out.push_back(centres[c] + r * Vec2(std::cos(a), std::sin(a)));
        }
    }
    return out;
}

void AddConvexPolygon(DrawList& list, const std::vector<Vec2>& points, const Mat4& toScreen, Vec4 color) {
    if (points.size() < 3) return;
    Vec2 centre(0.0f);
    for (const Vec2& p : points)
        centre += p;
    centre /= static_cast<float>(points.size());
    const uint32_t c = list.AddVertex(Vec2(toScreen * Vec4(centre, 0.0f, 1.0f)), color);
    const uint32_t first = static_cast<uint32_t>(list.vertexCount());
    for (const Vec2& p : points)
        list.AddVertex(Vec2(toScreen * Vec4(p, 0.0f, 1.0f)), color);
    const uint32_t n = static_cast<uint32_t>(points.size());
    for (uint32_t i = 0; i < n; ++i) {
        // Corner 1 to corner 2 is the outline side of each fan triangle.
        list.AddTriangle(c, first + i, first + (i + 1) % n, 0b010);
    }
}

}  // namespace rw

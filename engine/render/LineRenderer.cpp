#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameContext.h"

namespace rw {
namespace {

Vec2 Perpendicular(Vec2 d) {
    return Vec2(-d.y, d.x);
}

// One strip of half-width `half` pixels through screen points.
void AppendStrip(DrawList& list, const std::vector<Vec2>& p, float half, Vec4 color) {
    const size_t n = p.size();
    // Kept from one line to the next, so that drawing a line allocates nothing once warm.
    thread_local std::vector<Vec2> left, right;
    left.resize(n);
    right.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec2 in = i > 0 ? p[i] - p[i - 1] : p[1] - p[0];
        const Vec2 out = i + 1 < n ? p[i + 1] - p[i] : in;
        const float li = glm::length(in), lo = glm::length(out);
        const Vec2 a = li > 1e-6f ? in / li : Vec2(1, 0);
        const Vec2 b = lo > 1e-6f ? out / lo : a;
        Vec2 normal = Perpendicular(a + b);
        const float ln = glm::length(normal);
        normal = ln > 1e-6f ? normal / ln : Perpendicular(a);
        // The mitre grows as the turn sharpens; past about 120 degrees it is held at twice the width.
        const float cosHalf = std::max(glm::dot(normal, Perpendicular(a)), 0.5f);
        const Vec2 offset = normal * (half / cosHalf);
        left[i] = p[i] + offset;
        right[i] = p[i] - offset;
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        const uint32_t l0 = list.AddVertex(left[i], color), l1 = list.AddVertex(left[i + 1], color);
        const uint32_t r1 = list.AddVertex(right[i + 1], color), r0 = list.AddVertex(right[i], color);
        // Long sides are outline; the ends are outline only at the line's two ends.
        const uint8_t endCap = i + 2 == n ? 0b010 : 0;
        const uint8_t startCap = i == 0 ? 0b100 : 0;
        list.AddTriangle(l0, l1, r1, static_cast<uint8_t>(0b001 | endCap));
        list.AddTriangle(l0, r1, r0, static_cast<uint8_t>(0b010 | startCap));
    }
}

}  // namespace

void AppendLine(FrameContext& frame, const std::vector<Vec3>& worldPoints, const LineStyle& style,
                int sortingOrder, float depth) {
    if (worldPoints.size() < 2 || style.width <= 0.0f) return;
    thread_local std::vector<Vec2> screen;
    screen.clear();
    Vec2 lo(1e30f), hi(-1e30f);
    for (const Vec3& w : worldPoints) {
        const Vec2 s(frame.worldToScreen * Vec4(w, 1.0f));
        // Points that fall on the one before add nothing but a degenerate joint.
        if (!screen.empty() && glm::length(s - screen.back()) < 0.25f) continue;
        screen.push_back(s);
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    if (screen.size() < 2) return;
    const float half = 0.5f * style.width * frame.pixelsPerUnit;
    const float band = style.outline * frame.pixelsPerUnit;
    const float margin = half + band + 2.0f;
    if (hi.x < -margin || hi.y < -margin || lo.x > frame.width + margin || lo.y > frame.height + margin)
        return;
    frame.list.BeginItem(nullptr, sortingOrder, depth);
    if (band > 0.0f && style.outlineColor.a > 0.0f)
        AppendStrip(frame.list, screen, half + band, style.outlineColor);
    if (style.color.a > 0.0f) AppendStrip(frame.list, screen, half, style.color);
}

void LineRenderer::Draw(FrameContext& frame) const {
    const Mat4 model = transform().LocalToWorld();
    thread_local std::vector<Vec3> world;
    world.clear();
    for (const Vec3& p : points)
        world.emplace_back(model * Vec4(p, 1.0f));
    LineStyle tinted = style;
    tinted.color *= color;
    tinted.outlineColor *= color;
    AppendLine(frame, world, tinted, sortingOrder, model[3].z);
}

}  // namespace rw

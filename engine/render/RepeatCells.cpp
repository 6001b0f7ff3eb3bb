#include "engine/render/RepeatCells.h"

#include <algorithm>
#include <cmath>

namespace rw {

namespace {

using Polygon = std::vector<DrawVertex>;

DrawVertex Lerp(const DrawVertex& p, const DrawVertex& q, float t) {
    return {p.position + (q.position - p.position) * t, p.color + (q.color - p.color) * t,
            p.uv + (q.uv - p.uv) * t};
}

// The two parts of `polygon` on either side of the line where coordinate `axis` equals `at`.
void Cut(const Polygon& polygon, int axis, float at, Polygon& below, Polygon& above) {
    below.clear();
    above.clear();
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        const DrawVertex& p = polygon[i];
        const DrawVertex& q = polygon[(i + 1) % n];
        const float dp = p.uv[axis] - at, dq = q.uv[axis] - at;
        (dp < 0 ? below : above).push_back(p);
        if ((dp < 0) != (dq < 0)) {
            const DrawVertex x = Lerp(p, q, dp / (dp - dq));
            below.push_back(x);
            above.push_back(x);
        }
    }
}

// Pieces that only touch a line (a corner of the triangle on it) cover nothing.
bool CoversSomething(const Polygon& polygon) {
    if (polygon.size() < 3) return false;
    float twice = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 p = polygon[i].uv, q = polygon[(i + 1) % polygon.size()].uv;
        twice += p.x * q.y - q.x * p.y;
    }
    return std::abs(twice) > 1e-9f;
}

// The range of whole repeats a polygon covers along `axis`: [first, last].
void Repeats(const Polygon& polygon, int axis, int& first, int& last) {
    float lo = polygon[0].uv[axis], hi = lo;
    for (const DrawVertex& v : polygon) {
        lo = std::min(lo, v.uv[axis]);
        hi = std::max(hi, v.uv[axis]);
    }
    first = static_cast<int>(std::floor(lo));
    // A polygon ending exactly on a whole number does not reach into the next repeat.
    last = std::max(first, static_cast<int>(std::ceil(hi)) - 1);
}

void SplitAlong(const Polygon& polygon, int axis, int maxRepeats, std::vector<Polygon>& out) {
    int first = 0, last = 0;
    Repeats(polygon, axis, first, last);
    // Within one repeat (or over too many) the polygon stays as it is, even one with no extent in texture
    // space.
    if (last == first || last - first >= maxRepeats) {
        out.push_back(polygon);
        return;
    }
    Polygon rest = polygon, below, above;
    for (int k = first + 1; k <= last; ++k) {
        Cut(rest, axis, static_cast<float>(k), below, above);
        if (CoversSomething(below)) out.push_back(below);
        rest.swap(above);
    }
    if (CoversSomething(rest)) out.push_back(rest);
}

}  // namespace

std::vector<std::vector<DrawVertex>> SplitIntoRepeats(const DrawVertex& a, const DrawVertex& b,
                                                      const DrawVertex& c, int maxRepeats) {
    std::vector<Polygon> alongU, pieces;
    SplitAlong({a, b, c}, 0, maxRepeats, alongU);
    for (const Polygon& p : alongU)
        SplitAlong(p, 1, maxRepeats, pieces);
    for (Polygon& piece : pieces) {
        int u = 0, v = 0, unusedLast = 0;
        Repeats(piece, 0, u, unusedLast);
        Repeats(piece, 1, v, unusedLast);
        const Vec2 shift(static_cast<float>(u), static_cast<float>(v));
        for (DrawVertex& corner : piece)
            corner.uv -= shift;
    }
    return pieces;
}

}  // namespace rw

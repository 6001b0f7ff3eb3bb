#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace rw {

namespace {

inline uint32_t Div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Premultiplied source (channels 0..255, colour <= alpha) over an opaque destination.
inline uint32_t Over(uint32_t dst, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    if (a >= 255) return 0xFF000000u | (r << 16) | (g << 8) | b;
    const uint32_t ia = 255 - a;
    const uint32_t dr = (dst >> 16) & 0xFF, dg = (dst >> 8) & 0xFF, db = dst & 0xFF;
    return 0xFF000000u | ((r + Div255(dr * ia)) << 16) | ((g + Div255(dg * ia)) << 8) | (b + Div255(db * ia));
}

struct Edge {
    float a, b, c;  // a x + b y + c: positive inside, zero on the edge
    float invLength;
    bool smooth;
    bool ownsTies;  // a pixel centre exactly on a shared edge belongs to one of its two triangles only
};

// Reads a texture level with wrap or clamp addressing.
struct Sampler {
    const Bitmap* level = nullptr;
    bool wrap = false;
    bool nearest = false;

    int Address(int i, int n) const {
        if (wrap) {
            const int m = i % n;
            return m < 0 ? m + n : m;
        }
        return std::clamp(i, 0, n - 1);
    }

    // Premultiplied RGBA, 0..255 each, at normalised coordinates.
    void Sample(float u, float v, uint32_t out[4]) const {
        const int w = level->width, h = level->height;
        if (nearest) {
            const uint32_t p = level->at(Address(static_cast<int>(std::floor(u * w)), w),
                                         Address(static_cast<int>(std::floor(v * h)), h));
            out[0] = (p >> 16) & 0xFF;
            out[1] = (p >> 8) & 0xFF;
            out[2] = p & 0xFF;
            out[3] = p >> 24;
            return;
        }
        const float tx = u * w - 0.5f, ty = v * h - 0.5f;
        const float fx0 = std::floor(tx), fy0 = std::floor(ty);
        const int ix = static_cast<int>(fx0), iy = static_cast<int>(fy0);
        const uint32_t wx = static_cast<uint32_t>((tx - fx0) * 256.0f);
        const uint32_t wy = static_cast<uint32_t>((ty - fy0) * 256.0f);
        const int x0 = Address(ix, w), x1 = Address(ix + 1, w);
        const int y0 = Address(iy, h), y1 = Address(iy + 1, h);
        const uint32_t p00 = level->at(x0, y0), p10 = level->at(x1, y0);
        const uint32_t p01 = level->at(x0, y1), p11 = level->at(x1, y1);
        const int shifts[4] = {16, 8, 0, 24};
        for (int k = 0; k < 4; ++k) {
            const int s = shifts[k];
            const uint32_t top = ((p00 >> s) & 0xFF) * (256 - wx) + ((p10 >> s) & 0xFF) * wx;
            const uint32_t bottom = ((p01 >> s) & 0xFF) * (256 - wx) + ((p11 >> s) & 0xFF) * wx;
            out[k] = (top * (256 - wy) + bottom * wy) >> 16;
        }
    }
};

// Attributes interpolated across a triangle: premultiplied colour (0..255) and texture coordinates.
constexpr int kR = 0, kG = 1, kB = 2, kA = 3, kU = 4, kV = 5, kAttributes = 6;

}  // namespace

uint32_t PackArgb(Vec4 c) {
    auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return (byte(c.a) << 24) | (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
}

void Rasterizer::Clear(Vec4 color) {
    std::fill(_target.pixels.begin(), _target.pixels.end(), PackArgb(Vec4(Vec3(color), 1.0f)));
}

void Rasterizer::Draw(const DrawList& list) {
    const auto& vertices = list.vertices();
    const auto& triangles = list.triangles();
    for (const DrawItem& item : list.items()) {
        for (uint32_t t = item.firstTriangle; t < item.firstTriangle + item.triangleCount; ++t) {
            const rw::DrawTriangle& tri = triangles[t];
            DrawTriangle(vertices[tri.index[0]], vertices[tri.index[1]], vertices[tri.index[2]],
                         tri.smoothEdges, item.texture);
        }
    }
}

void Rasterizer::DrawTriangle(const DrawVertex& va, const DrawVertex& vb, const DrawVertex& vc,
                              uint8_t smoothEdges, const Texture* texture) {
    const DrawVertex* v[3] = {&va, &vb, &vc};
    Vec2 p[3] = {va.position, vb.position, vc.position};
    float area2 = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
    if (!(std::abs(area2) > 1e-6f)) return;  // degenerate (or not a number)
    if (area2 < 0) {
        // Turn it round so that the inside is positive; the edges 0-1 and 2-0 trade places.
        std::swap(v[1], v[2]);
        std::swap(p[1], p[2]);
        smoothEdges =
            static_cast<uint8_t>((smoothEdges & 0b010) | ((smoothEdges & 1) << 2) | ((smoothEdges >> 2) & 1));
        area2 = -area2;
    }

    const int width = _target.width, height = _target.height;
    const float pad = smoothEdges ? 1.0f : 0.0f;
    const float minX = std::min({p[0].x, p[1].x, p[2].x}) - pad,
                maxX = std::max({p[0].x, p[1].x, p[2].x}) + pad;
    const float minY = std::min({p[0].y, p[1].y, p[2].y}) - pad,
                maxY = std::max({p[0].y, p[1].y, p[2].y}) + pad;
    if (maxX < 0 || maxY < 0 || minX > width || minY > height) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int x1 = std::min(width, static_cast<int>(std::ceil(maxX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(height, static_cast<int>(std::ceil(maxY)));
    if (x0 >= x1 || y0 >= y1) return;

    Edge e[3];
    for (int i = 0; i < 3; ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % 3];
        // Written so that the same edge seen from its other triangle gives exactly the negated values.
        e[i].a = a.y - b.y;
        e[i].b = b.x - a.x;
        e[i].c = a.x * b.y - b.x * a.y;
        e[i].invLength = 1.0f / std::sqrt(e[i].a * e[i].a + e[i].b * e[i].b);
        e[i].smooth = (smoothEdges >> i) & 1;
        e[i].ownsTies = e[i].a > 0 || (e[i].a == 0 && e[i].b > 0);
    }

    // Attribute planes: value = base + dx * (x - p0.x) + dy * (y - p0.y).
    float base[kAttributes], dx[kAttributes], dy[kAttributes];
    {
        float f[3][kAttributes];
        for (int i = 0; i < 3; ++i) {
            const Vec4 c = v[i]->color;
            const float a = std::clamp(c.a, 0.0f, 1.0f) * 255.0f;
            f[i][kR] = std::clamp(c.r, 0.0f, 1.0f) * a;
            f[i][kG] = std::clamp(c.g, 0.0f, 1.0f) * a;
            f[i][kB] = std::clamp(c.b, 0.0f, 1.0f) * a;
            f[i][kA] = a;
            f[i][kU] = v[i]->uv.x;
            f[i][kV] = v[i]->uv.y;
        }
        const float ex1 = p[1].x - p[0].x, ey1 = p[1].y - p[0].y, ex2 = p[2].x - p[0].x,
                    ey2 = p[2].y - p[0].y;
        for (int k = 0; k < kAttributes; ++k) {
            const float d1 = f[1][k] - f[0][k], d2 = f[2][k] - f[0][k];
            base[k] = f[0][k];
            dx[k] = (d1 * ey2 - d2 * ey1) / area2;
            dy[k] = (d2 * ex1 - d1 * ex2) / area2;
        }
    }
    const bool flatColor = v[0]->color == v[1]->color && v[1]->color == v[2]->color;
    if (flatColor && base[kA] < 0.5f) return;  // invisible

    Sampler sampler;
    if (texture) {
        const auto& levels = texture->levels();
        const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
        const float dudx = dx[kU] * tw, dvdx = dx[kV] * th, dudy = dy[kU] * tw, dvdy = dy[kV] * th;
        float rho = std::max(std::sqrt(dudx * dudx + dvdx * dvdx), std::sqrt(dudy * dudy + dvdy * dvdy));
        size_t level = 0;
        while (rho >= 1.75f && level + 1 < levels.size()) {
            rho *= 0.5f;
            ++level;
        }
        sampler.level = &levels[level];
        sampler.wrap = texture->wrap();
        // Drawn texel for pixel: sample without blending neighbours, which keeps text crisp.
        sampler.nearest = level == 0 && std::abs(std::abs(dudx) - 1) < 0.01f &&
                          std::abs(std::abs(dvdy) - 1) < 0.01f && std::abs(dudy) < 0.01f &&
                          std::abs(dvdx) < 0.01f;
    }

    uint32_t flat[4] = {0, 0, 0, 0};
    if (flatColor) {
        for (int k = 0; k < 4; ++k)
            flat[k] = static_cast<uint32_t>(base[k] + 0.5f);
    }
    const uint32_t flatOpaque = 0xFF000000u | (flat[0] << 16) | (flat[1] << 8) | flat[2];
    const bool solid = flatColor && !texture && flat[3] >= 255;

    // One pixel: colour at (px, py) scaled by coverage, blended over the target.
    auto shade = [&](uint32_t& dst, float px, float py, float coverage) {
        uint32_t c[4];
        if (flatColor) {
            c[0] = flat[0], c[1] = flat[1], c[2] = flat[2], c[3] = flat[3];
        } else {
            const float ox = px - p[0].x, oy = py - p[0].y;
            const float a = std::clamp(base[kA] + dx[kA] * ox + dy[kA] * oy, 0.0f, 255.0f);
            c[3] = static_cast<uint32_t>(a + 0.5f);
            for (int k = 0; k < 3; ++k)
                c[k] = static_cast<uint32_t>(std::clamp(base[k] + dx[k] * ox + dy[k] * oy, 0.0f, a) + 0.5f);
        }
        if (texture) {
            const float ox = px - p[0].x, oy = py - p[0].y;
            uint32_t t[4];
            sampler.Sample(base[kU] + dx[kU] * ox + dy[kU] * oy, base[kV] + dx[kV] * ox + dy[kV] * oy, t);
            for (int k = 0; k < 4; ++k)
                c[k] = Div255(c[k] * t[k]);
        }
        if (coverage < 1.0f) {
            const uint32_t cov = static_cast<uint32_t>(coverage * 256.0f);
            for (int k = 0; k < 4; ++k)
                c[k] = (c[k] * cov) >> 8;
        }
        if (c[3] == 0) return;
        dst = Over(dst, c[0], c[1], c[2], c[3]);
    };

    for (int y = y0; y < y1; ++y) {
        const float py = y + 0.5f;
        // The span of pixels that may be touched, and inside it the span that is certainly covered,
        // both found edge by edge from where each edge function reaches its threshold on this row.
        int lo = x0, hi = x1, innerLo = x0, innerHi = x1;
        bool empty = false;
        for (const Edge& ed : e) {
            const float rowValue = ed.b * py + ed.c;
            const float reach = ed.smooth ? -0.5f / ed.invLength : 0.0f;
            const float full = ed.smooth ? 0.5f / ed.invLength : 0.0f;
            if (ed.a == 0) {
                if (rowValue < reach) empty = true;
                if (!(rowValue > full)) innerHi = innerLo;  // nothing certain on this row
                continue;
            }
            // Pixel centre x + 0.5 where a (x + 0.5) + rowValue equals the threshold.
            const float xReach = (reach - rowValue) / ed.a - 0.5f;
            const float xFull = (full - rowValue) / ed.a - 0.5f;
            if (ed.a > 0) {
                lo = std::max(lo, static_cast<int>(std::floor(xReach)) - 1);
                innerLo = std::max(innerLo, static_cast<int>(std::ceil(xFull)) + 1);
            } else {
                hi = std::min(hi, static_cast<int>(std::floor(xReach)) + 2);
                innerHi = std::min(innerHi, static_cast<int>(std::floor(xFull)));
            }
        }
        if (empty) continue;
        lo = std::max(lo, x0);
        hi = std::min(hi, x1);
        if (lo >= hi) continue;
        innerLo = std::clamp(innerLo, lo, hi);
        innerHi = std::clamp(innerHi, innerLo, hi);
        if (innerLo >= innerHi) innerLo = innerHi = hi;

        uint32_t* row = &_target.pixels[static_cast<size_t>(y) * width];
        // Edge values are computed afresh at each tested pixel, a * x + (b * y + c), never stepped: so an
        // edge shared with a neighbouring triangle gives exactly the negated value there, and the fill rule
        // hands each pixel centre on it to exactly one of the two.
        float rowValue[3];
        for (int i = 0; i < 3; ++i)
            rowValue[i] = e[i].b * py + e[i].c;
        auto tested = [&](int x) {
            const float px = x + 0.5f;
            float coverage = 1.0f;
            for (int i = 0; i < 3; ++i) {
                const float f = e[i].a * px + rowValue[i];
                if (e[i].smooth) {
                    const float d = f * e[i].invLength;
                    if (d < 0.5f) coverage = std::min(coverage, std::max(0.0f, d + 0.5f));
                } else if (!(f > 0 || (f == 0 && e[i].ownsTies))) {
                    coverage = 0;
                }
            }
            if (coverage > 0) shade(row[x], px, py, coverage);
        };
        int x = lo;
        for (; x < innerLo; ++x)
            tested(x);
        if (innerHi > innerLo) {
            if (solid) {
                std::fill(row + innerLo, row + innerHi, flatOpaque);
            } else {
                for (int xi = innerLo; xi < innerHi; ++xi)
                    shade(row[xi], xi + 0.5f, py, 1.0f);
            }
            x = innerHi;
        }
        for (; x < hi; ++x)
            tested(x);
    }
}

}  // namespace rw

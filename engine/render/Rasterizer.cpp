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

// Premultiplied source (channels 0..255, colour <= alpha) over a premultiplied destination. Over an
// opaque destination the result stays opaque.
inline uint32_t Over(uint32_t dst, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    if (a >= 255) return 0xFF000000u | (r << 16) | (g << 8) | b;
    // Red and blue, then alpha and green, two channels at a time: each lane is Div255 of its own product.
    constexpr uint32_t kLanes = 0x00FF00FFu, kHalf = 0x00800080u;
    const uint32_t ia = 255 - a;
    uint32_t rb = (dst & kLanes) * ia + kHalf;
    uint32_t ag = ((dst >> 8) & kLanes) * ia + kHalf;
    rb = ((rb + ((rb >> 8) & kLanes)) >> 8) & kLanes;
    ag = ((ag + ((ag >> 8) & kLanes)) >> 8) & kLanes;
    return (rb + ((r << 16) | b)) | ((ag + ((a << 16) | g)) << 8);
}

// A run of pixels under one premultiplied colour.
inline void BlendRun(uint32_t* out, int count, const uint32_t c[4]) {
    for (int i = 0; i < count; ++i)
        out[i] = Over(out[i], c[0], c[1], c[2], c[3]);
}

// Float to int rounding down or up, without a library call; the value is first kept in a safe range.
inline int FloorInt(float x) {
    x = std::clamp(x, -1e7f, 1e7f);
    const int i = static_cast<int>(x);
    return i - (x < static_cast<float>(i) ? 1 : 0);
}
inline int CeilInt(float x) {
    x = std::clamp(x, -1e7f, 1e7f);
    const int i = static_cast<int>(x);
    return i + (x > static_cast<float>(i) ? 1 : 0);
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
            const uint32_t p = level->at(Address(FloorInt(u * w), w), Address(FloorInt(v * h), h));
            out[0] = (p >> 16) & 0xFF;
            out[1] = (p >> 8) & 0xFF;
            out[2] = p & 0xFF;
            out[3] = p >> 24;
            return;
        }
        const float tx = u * w - 0.5f, ty = v * h - 0.5f;
        const int ix = FloorInt(tx), iy = FloorInt(ty);
        const uint32_t wx = static_cast<uint32_t>((tx - static_cast<float>(ix)) * 256.0f);
        const uint32_t wy = static_cast<uint32_t>((ty - static_cast<float>(iy)) * 256.0f);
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

// The colour of a triangle at a pixel centre: constant, interpolated between the corners, and/or
// textured, as premultiplied channels 0..255.
struct Shading {
    bool flat = true;
    const Texture* texture = nullptr;
    Sampler sampler;
    uint32_t constant[4] = {0, 0, 0, 0};
    float base[kAttributes] = {}, dx[kAttributes] = {}, dy[kAttributes] = {};
    Vec2 origin{0, 0};

    // Attribute values at (px, py). Color keeps them in range: pixels of a smoothed rim lie just outside
    // the triangle, where the planes run past the corners' values.
    void Start(float px, float py, float out[kAttributes]) const {
        const float ox = px - origin.x, oy = py - origin.y;
        for (int k = 0; k < kAttributes; ++k)
            out[k] = base[k] + dx[k] * ox + dy[k] * oy;
    }
    void Color(const float a[kAttributes], uint32_t c[4]) const {
        if (flat) {
            c[0] = constant[0], c[1] = constant[1], c[2] = constant[2], c[3] = constant[3];
        } else {
            const float alpha = std::clamp(a[kA], 0.0f, 255.0f);
            c[3] = static_cast<uint32_t>(alpha + 0.5f);
            for (int k = 0; k < 3; ++k)
                c[k] = static_cast<uint32_t>(std::clamp(a[k], 0.0f, alpha) + 0.5f);
        }
        if (texture) {
            uint32_t t[4];
            sampler.Sample(a[kU], a[kV], t);
            for (int k = 0; k < 4; ++k)
                c[k] = Div255(c[k] * t[k]);
        }
    }
};

inline void Blend(uint32_t& dst, uint32_t c[4], float coverage) {
    if (coverage < 1.0f) {
        const uint32_t cov = static_cast<uint32_t>(coverage * 256.0f);
        for (int k = 0; k < 4; ++k)
            c[k] = (c[k] * cov) >> 8;
    }
    if (c[3] != 0) dst = Over(dst, c[0], c[1], c[2], c[3]);
}

}  // namespace

uint32_t PackArgb(Vec4 c) {
    auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return (byte(c.a) << 24) | (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
}

void Rasterizer::Clear(Vec4 color) {
    std::fill(_target.pixels.begin(), _target.pixels.end(), PackArgb(Vec4(Vec3(color), 1.0f)));
}

void Rasterizer::Draw(const DrawList& list) {
    for (const DrawItem& item : list.items()) {
        if (item.blit) {
            if (item.texture) Blit(*item.texture, item.blitX, item.blitY, item.tint);
            continue;
        }
        const std::span<const DrawVertex> vertices = list.VerticesOf(item);
        for (const rw::DrawTriangle& tri : list.TrianglesOf(item)) {
            DrawTriangle(vertices[tri.index[0]], vertices[tri.index[1]], vertices[tri.index[2]],
                         tri.smoothEdges, item.texture);
        }
    }
}

void Rasterizer::Blit(const Texture& texture, int left, int top, Vec4 tint) {
    const Bitmap& src = texture.base();
    const int x0 = std::max(0, left), x1 = std::min(_target.width, left + src.width);
    const int y0 = std::max(0, top), y1 = std::min(_target.height, top + src.height);
    // Wholly off the target: the row pointers below would point outside both bitmaps.
    if (x0 >= x1 || y0 >= y1) return;
    const bool plain = tint == Vec4(1.0f);
    const float ta = std::clamp(tint.a, 0.0f, 1.0f);
    const uint32_t t[4] = {static_cast<uint32_t>(std::clamp(tint.r, 0.0f, 1.0f) * ta * 255.0f + 0.5f),
                           static_cast<uint32_t>(std::clamp(tint.g, 0.0f, 1.0f) * ta * 255.0f + 0.5f),
                           static_cast<uint32_t>(std::clamp(tint.b, 0.0f, 1.0f) * ta * 255.0f + 0.5f),
                           static_cast<uint32_t>(ta * 255.0f + 0.5f)};
    const auto& spans = texture.rowSpans();
    auto blend = [&](const uint32_t* in, uint32_t* out, int count) {
        for (int i = 0; i < count; ++i) {
            const uint32_t p = in[i];
            uint32_t a = p >> 24;
            if (a == 0) continue;
            uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (!plain) {
                r = Div255(r * t[0]), g = Div255(g * t[1]), b = Div255(b * t[2]), a = Div255(a * t[3]);
                if (a == 0) continue;
            }
            out[i] = Over(out[i], r, g, b, a);
        }
    };
    for (int y = y0; y < y1; ++y) {
        const Texture::RowSpan& span = spans[static_cast<size_t>(y - top)];
        // The row's visible pixels, clipped to the target; the clear ends are skipped.
        const int from = std::max(x0, left + span.begin), to = std::min(x1, left + span.end);
        if (from >= to) continue;
        const uint32_t* in = src.pixels.data() + static_cast<size_t>(y - top) * src.width;
        uint32_t* out = &_target.pixels[static_cast<size_t>(y) * _target.width];
        if (!plain) {
            blend(in + (from - left), out + from, to - from);
            continue;
        }
        // Untinted, the opaque middle is copied as it is.
        const int solidFrom = std::clamp(left + span.opaqueBegin, from, to);
        const int solidTo = std::clamp(left + span.opaqueEnd, solidFrom, to);
        blend(in + (from - left), out + from, solidFrom - from);
        std::copy(in + (solidFrom - left), in + (solidTo - left), out + solidFrom);
        blend(in + (solidTo - left), out + solidTo, to - solidTo);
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
    const int x0 = std::max(0, FloorInt(minX)), x1 = std::min(width, CeilInt(maxX));
    const int y0 = std::max(0, FloorInt(minY)), y1 = std::min(height, CeilInt(maxY));
    if (x0 >= x1 || y0 >= y1) return;

    Edge e[3];
    // Per edge: the thresholds of its function for "touched" and "fully covered", each widened by more
    // than the rounding of the function's terms, so that spans found from them never miss a pixel.
    float reach[3], full[3], invA[3];
    for (int i = 0; i < 3; ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % 3];
        // Written so that the same edge seen from its other triangle gives exactly the negated values.
        e[i].a = a.y - b.y;
        e[i].b = b.x - a.x;
        e[i].c = a.x * b.y - b.x * a.y;
        const float length = std::sqrt(e[i].a * e[i].a + e[i].b * e[i].b);
        e[i].invLength = 1.0f / length;
        e[i].smooth = (smoothEdges >> i) & 1;
        e[i].ownsTies = e[i].a > 0 || (e[i].a == 0 && e[i].b > 0);
        const float rounding = 4e-6f * (std::abs(e[i].c) + std::abs(e[i].b) * static_cast<float>(height) +
                                        std::abs(e[i].a) * static_cast<float>(width)) +
                               1e-6f;
        reach[i] = (e[i].smooth ? -0.5f * length : 0.0f) - rounding;
        full[i] = (e[i].smooth ? 0.5f * length : 0.0f) + rounding;
        invA[i] = e[i].a != 0 ? 1.0f / e[i].a : 0.0f;
    }

    Shading shading;
    shading.origin = p[0];
    shading.texture = texture;
    shading.flat = v[0]->color == v[1]->color && v[1]->color == v[2]->color;
    {
        // Attribute planes: value = base + dx * (x - p0.x) + dy * (y - p0.y).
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
        const float inv = 1.0f / area2;
        const float ex1 = p[1].x - p[0].x, ey1 = p[1].y - p[0].y, ex2 = p[2].x - p[0].x,
                    ey2 = p[2].y - p[0].y;
        for (int k = 0; k < kAttributes; ++k) {
            const float d1 = f[1][k] - f[0][k], d2 = f[2][k] - f[0][k];
            shading.base[k] = f[0][k];
            shading.dx[k] = (d1 * ey2 - d2 * ey1) * inv;
            shading.dy[k] = (d2 * ex1 - d1 * ex2) * inv;
        }
        if (shading.flat) {
            if (f[0][kA] < 0.5f) return;  // invisible
            for (int k = 0; k < 4; ++k)
                shading.constant[k] = static_cast<uint32_t>(f[0][k] + 0.5f);
        }
    }
    if (texture) {
        const size_t levels = texture->levelCount();
        const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
        const float dudx = shading.dx[kU] * tw, dvdx = shading.dx[kV] * th;
        const float dudy = shading.dy[kU] * tw, dvdy = shading.dy[kV] * th;
        // Texels per pixel picks the level: drawn smaller, a smaller copy is read.
        float rho = std::max(std::sqrt(dudx * dudx + dvdx * dvdx), std::sqrt(dudy * dudy + dvdy * dvdy));
        size_t level = 0;
        while (rho >= 1.75f && level + 1 < levels) {
            rho *= 0.5f;
            ++level;
        }
        shading.sampler.level = level == 0 ? &texture->base() : &texture->levels()[level];
        shading.sampler.wrap = texture->wrap();
        // Texel for pixel: read without blending neighbours, which keeps text crisp.
        shading.sampler.nearest = level == 0 && std::abs(std::abs(dudx) - 1) < 0.01f &&
                                  std::abs(std::abs(dvdy) - 1) < 0.01f && std::abs(dudy) < 0.01f &&
                                  std::abs(dvdx) < 0.01f;
    }
    const bool solid = shading.flat && !texture && shading.constant[3] >= 255;
    const uint32_t solidPixel =
        0xFF000000u | (shading.constant[0] << 16) | (shading.constant[1] << 8) | shading.constant[2];

    for (int y = y0; y < y1; ++y) {
        const float py = y + 0.5f;
        // The span of pixels that may be touched, and inside it the span that is certainly covered, found
        // edge by edge from where each edge function reaches its thresholds on this row.
        float rowValue[3];
        int lo = x0, hi = x1, innerLo = x0, innerHi = x1;
        bool empty = false;
        for (int i = 0; i < 3; ++i) {
            rowValue[i] = e[i].b * py + e[i].c;
            if (e[i].a == 0) {
                if (rowValue[i] < reach[i]) empty = true;
                if (!(rowValue[i] > full[i])) innerHi = innerLo;  // nothing certain on this row
                continue;
            }
            // Where the pixel centre x + 0.5 puts a (x + 0.5) + rowValue at each threshold.
            constexpr float kSlack = 1e-3f;
            const float xReach = (reach[i] - rowValue[i]) * invA[i] - 0.5f;
            const float xFull = (full[i] - rowValue[i]) * invA[i] - 0.5f;
            if (e[i].a > 0) {
                lo = std::max(lo, CeilInt(xReach - kSlack));
                innerLo = std::max(innerLo, CeilInt(xFull + kSlack));
            } else {
                hi = std::min(hi, FloorInt(xReach + kSlack) + 1);
                innerHi = std::min(innerHi, FloorInt(xFull - kSlack) + 1);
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
        // Pixels near the edges. Edge values are computed afresh at each, a * x + (b * y + c), never
        // stepped: an edge shared with a neighbouring triangle then gives exactly the negated value, and
        // the fill rule hands each pixel centre on it to exactly one of the two.
        auto tested = [&](int x) {
            const float px = x + 0.5f;
            float coverage = 1.0f;
            for (int i = 0; i < 3; ++i) {
                const float f = e[i].a * px + rowValue[i];
                if (e[i].smooth) {
                    const float d = f * e[i].invLength;
                    if (d < 0.5f) coverage = std::min(coverage, std::max(0.0f, d + 0.5f));
                } else if (!(f > 0 || (f == 0 && e[i].ownsTies))) {
                    return;
                }
            }
            if (coverage <= 0.0f) return;
            float a[kAttributes];
            uint32_t c[4];
            if (!shading.flat || texture) shading.Start(px, py, a);
            shading.Color(a, c);
            Blend(row[x], c, coverage);
        };
        for (int x = lo; x < innerLo; ++x)
            tested(x);
        if (solid) {
            std::fill(row + innerLo, row + innerHi, solidPixel);
        } else if (shading.flat && !texture) {
            if (shading.constant[3] != 0) BlendRun(row + innerLo, innerHi - innerLo, shading.constant);
        } else if (innerHi > innerLo) {
            // The covered run: attributes stepped pixel by pixel.
            float a[kAttributes];
            shading.Start(innerLo + 0.5f, py, a);
            for (int x = innerLo; x < innerHi; ++x) {
                uint32_t c[4];
                shading.Color(a, c);
                if (c[3] != 0) row[x] = Over(row[x], c[0], c[1], c[2], c[3]);
                if (!shading.flat || texture) {
                    for (int k = 0; k < kAttributes; ++k)
                        a[k] += shading.dx[k];
                }
            }
        }
        for (int x = innerHi; x < hi; ++x)
            tested(x);
    }
}

}  // namespace rw

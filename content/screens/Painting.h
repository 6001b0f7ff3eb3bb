#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

// Pictures drawn in code: shapes as signed distances, laid one over another.
namespace paint {

using rw::Vec2;
using rw::Vec4;

// Shapes as signed distances in a picture's own square space: (-1, -1) lower-left to (1, 1) upper-right,
// negative inside. Each layer is laid over the ones below with its edge smoothed over one pixel.

inline float Circle(Vec2 p, float r) {
    return glm::length(p) - r;
}

inline float RoundBox(Vec2 p, Vec2 half, float r) {
    const Vec2 q = glm::abs(p) - half + r;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

inline float Segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
    const Vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - halfWidth;
}

// A five-pointed star, point up: outer radius r, inner points at the fraction rf of it.
inline float Star(Vec2 p, float r, float rf) {
    const Vec2 k1{0.809016994375f, -0.587785252292f};
    const Vec2 k2{-k1.x, k1.y};
    p.x = std::abs(p.x);
    p -= 2.0f * std::max(glm::dot(k1, p), 0.0f) * k1;
    p -= 2.0f * std::max(glm::dot(k2, p), 0.0f) * k2;
    p.x = std::abs(p.x);
    p.y -= r;
    const Vec2 ba = rf * Vec2(-k1.y, k1.x) - Vec2(0, 1);
    const float h = std::clamp(glm::dot(p, ba) / glm::dot(ba, ba), 0.0f, r);
    const float side = p.y * ba.x - p.x * ba.y;
    return glm::length(p - ba * h) * (side < 0 ? -1.0f : 1.0f);
}

// A ring segment of radius r and half-thickness w, centred on direction `facing` (radians), spanning
// `aperture` radians to each side.
inline float Arc(Vec2 p, float facing, float aperture, float r, float w) {
    const float c = std::cos(-facing + rw::kPi * 0.5f), s = std::sin(-facing + rw::kPi * 0.5f);
    Vec2 q{c * p.x - s * p.y, s * p.x + c * p.y};  // turned so the arc faces up
    q.x = std::abs(q.x);
    const Vec2 sc{std::sin(aperture), std::cos(aperture)};
    const float d = sc.y * q.x > sc.x * q.y ? glm::length(q - sc * r) : std::abs(glm::length(q) - r);
    return d - w;
}

// A convex polygon with corners listed counter-clockwise: the largest distance past any edge (exact
// along the edges, which is where it is used).
inline float Convex(Vec2 p, std::initializer_list<Vec2> corners) {
    float d = -1e9f;
    const Vec2* c = corners.begin();
    const size_t n = corners.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = c[i], b = c[(i + 1) % n];
        const Vec2 edge = glm::normalize(b - a);
        const Vec2 outward{edge.y, -edge.x};
        d = std::max(d, glm::dot(p - a, outward));
    }
    return d;
}

// Straight-alpha "over" of a colour covering a shape.
struct Canvas {
    float pixel;  // one pixel in the picture's square space
    Vec4 out{0, 0, 0, 0};
    void Fill(float distance, Vec4 colour) {
        const float coverage = std::clamp(0.5f - distance / pixel, 0.0f, 1.0f) * colour.a;
        const float a = coverage + out.a * (1.0f - coverage);
        if (a <= 0.0f) return;
        const rw::Vec3 rgb = (rw::Vec3(colour) * coverage + rw::Vec3(out) * out.a * (1.0f - coverage)) / a;
        out = Vec4(rgb, a);
    }
};

using Painter = std::function<void(Canvas&, Vec2)>;

// Painted when first drawn: most pictures are not needed at the start.
inline std::shared_ptr<const rw::Texture> PaintTexture(int size, const Painter& painter) {
    const float pixel = 2.0f / static_cast<float>(size);
    return rw::Texture::GenerateOnFirstUse(size, size, [pixel, painter](Vec2 uv) {
        Canvas canvas{pixel};
        painter(canvas, Vec2(uv.x * 2.0f - 1.0f, 1.0f - uv.y * 2.0f));
        return canvas.out;
    });
}

inline std::shared_ptr<const rw::Sprite> Paint(int size, const Painter& painter) {
    return rw::Sprite::Create(PaintTexture(size, painter), static_cast<float>(size));
}

}  // namespace paint

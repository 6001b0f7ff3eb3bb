#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"

namespace rw {

// Colours are RGBA with channels in [0, 1], not premultiplied.
namespace color {

inline Vec4 FromRgba8(int r, int g, int b, int a = 255) {
    return Vec4(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a)) /
           255.0f;
}
// 0xRRGGBB, opaque.
inline Vec4 FromHex(uint32_t rgb, float alpha = 1.0f) {
    return Vec4(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
                alpha);
}
inline Vec4 WithAlpha(Vec4 c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}
// Moves the colour toward black (amount < 0) or white (amount > 0), alpha kept.
inline Vec4 Shade(Vec4 c, float amount) {
    const Vec3 target = amount < 0 ? Vec3(0.0f) : Vec3(1.0f);
    const float t = amount < 0 ? -amount : amount;
    const Vec3 rgb = Vec3(c) + (target - Vec3(c)) * t;
    return {rgb, c.a};
}

// Relative luminance of the sRGB colour (alpha ignored): 0 for black, 1 for white.
inline float Luminance(Vec4 c) {
    auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}
// How far apart two colours read, from 1 (the same) to 21 (black on white), either way round.
inline float ContrastRatio(Vec4 a, Vec4 b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

inline constexpr Vec4 kWhite{1, 1, 1, 1};
inline constexpr Vec4 kBlack{0, 0, 0, 1};
inline constexpr Vec4 kClear{0, 0, 0, 0};

}  // namespace color
}  // namespace rw

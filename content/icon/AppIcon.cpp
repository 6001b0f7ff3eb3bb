#include "content/icon/AppIcon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <variant>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Shapes.h"

namespace {

using rw::Rect;
using rw::Vec2;
using rw::Vec4;
using rw::color::FromHex;
using rw::color::Shade;

// The drawing is made of three kinds of part, in a square of kUnits (y down), painted in order. Both the
// pixels and the SVG are made from the same list, so the two cannot drift apart.
constexpr float kUnits = 256.0f;

struct Box {
    Rect rect;
    float radius;
    Vec4 color;
};
// A band between two circles about `centre`, from one angle to another (degrees, clockwise on screen).
struct Ring {
    Vec2 centre;
    float inner, outer, fromDegrees, toDegrees;
    Vec4 color;
};
// A ball lit from the top-left: a radial gradient from a highlight spot out to its darker rim.
struct Ball {
    Vec2 centre;
    float radius;
    Vec4 color;
};
using Part = std::variant<Box, Ring, Ball>;

struct GradientStop {
    float at;
    Vec4 color;
};

Vec2 HighlightSpot(const Ball& b) {
    return b.centre + Vec2(-0.38f, -0.42f) * b.radius;
}

std::vector<GradientStop> BallStops(const Ball& b) {
    return {{0.0f, Shade(b.color, 0.65f)},
            {0.3f, Shade(b.color, 0.12f)},
            {0.7f, b.color},
            {1.0f, Shade(b.color, -0.3f)}};
}

// The Classic theme: night-blue background, a light movable tile over its darker side band, a pale groove
// whose two walls are in shade, and balls of the theme's first three colours.
std::vector<Part> DesignParts(AppIconShape shape) {
    const Vec4 background = FromHex(0x2B2D42);
    const Vec4 tile = FromHex(0xEDF2F4);
    const Vec4 groove = FromHex(0xC9D1DA);
    const Vec4 wall = Shade(groove, -0.2f);
    const Vec4 shadow = FromHex(0x000000, 0.3f);

    std::vector<Part> art;
    art.push_back(Box{Rect{{40, 50}, {216, 228}}, 26, Shade(tile, -0.3f)});  // the tile's side
    art.push_back(Box{Rect{{40, 30}, {216, 206}}, 26, tile});
    // The groove bends about the face's bottom-left corner, from the left side to the bottom side,
    // through the middle of the face.
    const Vec2 bend{40, 206};
    const float middle = 124.0f, halfWidth = 26.0f, wallWidth = 7.0f;
    art.push_back(Ring{bend, middle - halfWidth, middle + halfWidth, -90, 0, groove});
    art.push_back(Ring{bend, middle - halfWidth, middle - halfWidth + wallWidth, -90, 0, wall});
    art.push_back(Ring{bend, middle + halfWidth - wallWidth, middle + halfWidth, -90, 0, wall});
    const float ballRadius = 21.0f;
    const uint32_t ballColors[] = {0x3A86FF, 0xFF5DA2, 0xFFD23F};
    const float ballDegrees[] = {-70, -45, -20};
    for (int i = 0; i < 3; ++i) {
        const float a = ballDegrees[i] * rw::kDeg2Rad;
        const Vec2 at = bend + middle * Vec2(std::cos(a), std::sin(a));
        const Vec2 r(ballRadius, ballRadius);
        art.push_back(Box{Rect{at - r + Vec2(4, 5), at + r + Vec2(4, 5)}, ballRadius, shadow});
        art.push_back(Ball{at, ballRadius, FromHex(ballColors[i])});
    }

    std::vector<Part> parts;
    if (shape == AppIconShape::ROUNDED) {
        parts.push_back(Box{Rect{{8, 8}, {248, 248}}, 52, background});
        parts.insert(parts.end(), art.begin(), art.end());
        return parts;
    }
    // Full bleed: the art shrinks about the middle until it fits the circle every platform keeps.
    parts.push_back(Box{Rect{{0, 0}, {kUnits, kUnits}}, 0, background});
    const float s = 0.74f;
    const Vec2 mid(kUnits / 2);
    auto place = [&](Vec2 p) { return mid + (p - mid) * s; };
    for (Part part : art) {
        std::visit(
            [&](auto& p) {
                using T = std::decay_t<decltype(p)>;
                if constexpr (std::is_same_v<T, Box>) {
                    p.rect = Rect{place(p.rect.min), place(p.rect.max)};
                    p.radius *= s;
                } else if constexpr (std::is_same_v<T, Ring>) {
                    p.centre = place(p.centre);
                    p.inner *= s;
                    p.outer *= s;
                } else {
                    p.centre = place(p.centre);
                    p.radius *= s;
                }
            },
            part);
        parts.push_back(part);
    }
    return parts;
}

// --- Pixels ---

Vec2 OnCircle(Vec2 centre, float radius, float degrees) {
    const float a = degrees * rw::kDeg2Rad;
    return centre + radius * Vec2(std::cos(a), std::sin(a));
}

// Pieces per quarter circle for a curve of this many pixels' radius: smooth without slivers.
int Segments(float pixels) {
    return std::clamp(static_cast<int>(pixels / 3.0f) + 2, 2, 24);
}

void Paint(rw::DrawList& list, const Box& b, float scale) {
    const rw::Mat4 toPixels = glm::scale(rw::Mat4(1.0f), rw::Vec3(scale, scale, 1.0f));
    rw::AddShape(list, rw::RoundedRectShape(b.rect, b.radius, Segments(b.radius * scale)), toPixels, b.color);
}

void Paint(rw::DrawList& list, const Ring& r, float scale) {
    const int n =
        Segments(r.outer * scale) * static_cast<int>(std::ceil((r.toDegrees - r.fromDegrees) / 90.0f));
    const uint32_t first = static_cast<uint32_t>(list.vertexCount());
    for (int k = 0; k <= n; ++k) {
        const float deg = r.fromDegrees + (r.toDegrees - r.fromDegrees) * static_cast<float>(k) / n;
        list.AddVertex(OnCircle(r.centre, r.inner, deg) * scale, r.color);
        list.AddVertex(OnCircle(r.centre, r.outer, deg) * scale, r.color);
    }
    for (int k = 0; k < n; ++k) {
        const uint32_t i0 = first + 2 * k, o0 = i0 + 1, i1 = i0 + 2, o1 = i0 + 3;
        // Smooth edges: the two arcs everywhere, and the straight ends of the band.
        list.AddTriangle(i0, o0, o1, static_cast<uint8_t>(0b010 | (k == 0 ? 0b001 : 0)));
        list.AddTriangle(i0, o1, i1, static_cast<uint8_t>(0b100 | (k + 1 == n ? 0b010 : 0)));
    }
}

// Rings of corners from the highlight spot out to the rim, each at a stop of the gradient: the
// rasterizer's interpolation between them is the SVG gradient's, ray by ray.
void Paint(rw::DrawList& list, const Ball& b, float scale) {
    const int n = 4 * Segments(b.radius * scale);
    const Vec2 spot = HighlightSpot(b);
    const std::vector<GradientStop> stops = BallStops(b);
    const uint32_t centre = list.AddVertex(spot * scale, stops[0].color);
    const uint32_t first = static_cast<uint32_t>(list.vertexCount());
    for (size_t s = 1; s < stops.size(); ++s) {
        for (int k = 0; k < n; ++k) {
            const Vec2 rim = OnCircle(b.centre, b.radius, 360.0f * static_cast<float>(k) / n);
            list.AddVertex((spot + (rim - spot) * stops[s].at) * scale, stops[s].color);
        }
    }
    auto at = [&](size_t ring, int k) { return first + static_cast<uint32_t>((ring - 1) * n + (k % n)); };
    for (int k = 0; k < n; ++k)
        list.AddTriangle(centre, at(1, k), at(1, k + 1));
    for (size_t s = 2; s < stops.size(); ++s) {
        const uint8_t rim = s + 1 == stops.size() ? 0b010 : 0;
        for (int k = 0; k < n; ++k) {
            list.AddTriangle(at(s - 1, k), at(s, k), at(s, k + 1), rim);
            list.AddTriangle(at(s - 1, k), at(s, k + 1), at(s - 1, k + 1));
        }
    }
}

// The rasterizer paints a clear picture premultiplied; files and windows take straight colour.
uint32_t Unpremultiplied(uint32_t argb) {
    const uint32_t a = argb >> 24;
    if (a == 0 || a == 255) return a == 0 ? 0u : argb;
    auto channel = [&](int shift) {
        const uint32_t c = (argb >> shift) & 0xFF;
        return std::min<uint32_t>(255, (c * 255 + a / 2) / a) << shift;
    };
    return (a << 24) | channel(16) | channel(8) | channel(0);
}

// --- SVG ---

std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
    std::string s = text;
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string Fill(const char* attribute, Vec4 c) {
    char hex[8];
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    std::string out = std::string(" ") + attribute + "=\"" + hex + "\"";
    if (c.a < 1.0f) out += std::string(" ") + attribute + "-opacity=\"" + Number(c.a) + "\"";
    return out;
}

std::string Svg(const Box& b, int) {
    return "  <rect x=\"" + Number(b.rect.min.x) + "\" y=\"" + Number(b.rect.min.y) + "\" width=\"" +
           Number(b.rect.width()) + "\" height=\"" + Number(b.rect.height()) + "\" rx=\"" +
           Number(std::min(b.radius, std::min(b.rect.width(), b.rect.height()) / 2)) + "\"" +
           Fill("fill", b.color) + "/>\n";
}

std::string Svg(const Ring& r, int) {
    auto point = [&](float radius, float deg) {
        const Vec2 p = OnCircle(r.centre, radius, deg);
        return Number(p.x) + " " + Number(p.y);
    };
    const std::string large = r.toDegrees - r.fromDegrees > 180 ? "1" : "0";
    const std::string in = Number(r.inner), out = Number(r.outer);
    return "  <path d=\"M" + point(r.outer, r.fromDegrees) + " A" + out + " " + out + " 0 " + large + " 1 " +
           point(r.outer, r.toDegrees) + " L" + point(r.inner, r.toDegrees) + " A" + in + " " + in + " 0 " +
           large + " 0 " + point(r.inner, r.fromDegrees) + " Z\"" + Fill("fill", r.color) + "/>\n";
}

std::string Svg(const Ball& b, int index) {
    const Vec2 spot = HighlightSpot(b);
    const std::string id = "ball" + std::to_string(index);
    std::string out = "  <radialGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" cx=\"" +
                      Number(b.centre.x) + "\" cy=\"" + Number(b.centre.y) + "\" r=\"" + Number(b.radius) +
                      "\" fx=\"" + Number(spot.x) + "\" fy=\"" + Number(spot.y) + "\">\n";
    for (const GradientStop& s : BallStops(b))
        out += "    <stop offset=\"" + Number(s.at) + "\"" + Fill("stop-color", s.color) + "/>\n";
    out += "  </radialGradient>\n";
    return out + "  <circle cx=\"" + Number(b.centre.x) + "\" cy=\"" + Number(b.centre.y) + "\" r=\"" +
           Number(b.radius) + "\" fill=\"url(#" + id + ")\"/>\n";
}

}  // namespace

rw::Bitmap PaintAppIcon(int size, AppIconShape shape) {
    rw::DrawList list;
    const float scale = static_cast<float>(size) / kUnits;
    for (const Part& part : DesignParts(shape)) {
        list.BeginItem(nullptr);
        std::visit([&](const auto& p) { Paint(list, p, scale); }, part);
    }
    rw::Bitmap picture(size, size, 0u);
    rw::Rasterizer(picture).Draw(list);
    for (uint32_t& pixel : picture.pixels)
        pixel = Unpremultiplied(pixel);
    return picture;
}

std::string AppIconSvg(AppIconShape shape) {
    const std::string units = Number(kUnits);
    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + units + "\" height=\"" + units +
                      "\" viewBox=\"0 0 " + units + " " + units + "\">\n";
    int index = 0;
    for (const Part& part : DesignParts(shape))
        out += std::visit([&](const auto& p) { return Svg(p, index++); }, part);
    return out + "</svg>\n";
}

#include "engine/render/TextDrawing.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/render/FrameContext.h"
#include "engine/render/TextRasterizer.h"

namespace rw {

namespace {

constexpr int kMinPixelSize = 3;    // smaller text is not worth drawing
constexpr int kMaxPixelSize = 512;  // larger text is drawn from this size, scaled up

void BreakParagraph(TextRasterizer& fonts, const std::string& paragraph, int pixelSize, float maxWidth,
                    std::vector<std::string>& out) {
    if (maxWidth <= 0 || fonts.MeasureWidth(paragraph, pixelSize) <= maxWidth) {
        out.push_back(paragraph);
        return;
    }
    std::string line;
    size_t start = 0;
    while (start <= paragraph.size()) {
        size_t end = paragraph.find(' ', start);
        if (end == std::string::npos) end = paragraph.size();
        const std::string word = paragraph.substr(start, end - start);
        const std::string candidate = line.empty() ? word : line + " " + word;
        if (!line.empty() && fonts.MeasureWidth(candidate, pixelSize) > maxWidth) {
            out.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
        start = end + 1;
    }
    out.push_back(line);
}

// The size a text is set at, for `settingPpu` pixels a local unit: the em and rim in pixels, and the local
// units a pixel of the set line covers. Text set at the rounded size is drawn texel for pixel (crisp) when
// still; passing or oversize text is drawn scaled.
struct Setting {
    int pixelSize = 0;
    int outline = 0;
    float localPerPixel = 1.0f;
};

Setting SettingFor(const TextStyle& style, float settingPpu) {
    Setting s;
    const float wanted = style.fontSize * settingPpu;
    s.pixelSize = std::max(1, std::min(kMaxPixelSize, static_cast<int>(std::lround(wanted))));
    s.localPerPixel =
        wanted > kMaxPixelSize ? style.fontSize / static_cast<float>(s.pixelSize) : 1.0f / settingPpu;
    s.outline = style.outlineWidth > 0
                    ? std::max(1, static_cast<int>(std::lround(style.outlineWidth * s.pixelSize)))
                    : 0;
    return s;
}

// Horizontal and vertical place of the alignment: 0 start (left, top), 0.5 middle, 1 end.
Vec2 AlignmentFractions(TextAlignment a) {
    const int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

}  // namespace

std::vector<std::string> BreakLines(TextRasterizer& fonts, const std::string& text, int pixelSize,
                                    float maxWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        BreakParagraph(fonts, text.substr(start, end == std::string::npos ? std::string::npos : end - start),
                       pixelSize, maxWidth, lines);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

float PixelsPerUnit(const Mat4& toScreen) {
    return std::max(glm::length(Vec2(toScreen[0])), glm::length(Vec2(toScreen[1])));
}

float SettingPixelsPerUnit(float pixelsPerUnit, float passingScale) {
    // Near enough to still: set at the size drawn, texel for pixel.
    if (!(passingScale > 0.0f) || std::abs(passingScale - 1.0f) < 1e-3f) return pixelsPerUnit;
    const float still = pixelsPerUnit / passingScale;
    // Drawn a little larger (a breath, an overshoot): the still size, magnified by at most a quarter.
    if (passingScale <= 1.25f) return still;
    return still * std::exp2(std::ceil(std::log2(passingScale)));
}

void PrepareText(TextRasterizer& fonts, const std::string& text, const TextStyle& style,
                 float pixelsPerUnit) {
    if (text.empty() || style.fontSize * pixelsPerUnit < kMinPixelSize || !fonts.available()) return;
    const Setting setting = SettingFor(style, pixelsPerUnit);
    fonts.Prepare(text, setting.pixelSize, setting.outline);
}

void PrepareTextLine(TextRasterizer& fonts, const std::string& line, const TextStyle& style,
                     float pixelsPerUnit) {
    if (line.empty() || style.fontSize * pixelsPerUnit < kMinPixelSize || !fonts.available()) return;
    const Setting setting = SettingFor(style, pixelsPerUnit);
    fonts.PrepareLine(line, setting.pixelSize, setting.outline);
}

void DrawText(FrameContext& frame, const std::string& text, const TextStyle& style, Vec4 color,
              const Rect& box, const Mat4& toScreen, int sortingOrder, float depth, float passingScale) {
    if (!frame.text || text.empty() || color.a <= 0.0f || style.fontSize <= 0.0f) return;
    TextRasterizer& fonts = *frame.text;
    if (!fonts.available()) return;

    const float ppu = PixelsPerUnit(toScreen);
    if (style.fontSize * ppu < kMinPixelSize) return;
    // The letters are set at the drawn size, or at the still size while a scale passes.
    const Setting setting = SettingFor(style, SettingPixelsPerUnit(ppu, passingScale));
    const int pixelSize = setting.pixelSize;
    const int outline = setting.outline;
    const float localPerPixel = setting.localPerPixel;

    const float boxWidth = box.width() / localPerPixel;
    const float boxHeight = box.height() / localPerPixel;
    const std::vector<std::string> lines =
        BreakLines(fonts, text, pixelSize, style.wrap && boxWidth > 0 ? boxWidth - 2.0f * outline : 0.0f);
    const float lineHeight = static_cast<float>(fonts.LineHeight(pixelSize)) * style.lineSpacing;
    const Vec2 align = AlignmentFractions(style.alignment);
    const float blockTop = (boxHeight - lineHeight * static_cast<float>(lines.size())) * align.y;

    // Neither turned nor sheared.
    const bool upright = std::abs(toScreen[0][1]) < 1e-4f && std::abs(toScreen[1][0]) < 1e-4f;

    struct Placed {
        const TextLine* line;
        Vec2 topLeft;  // in pixels from the box's top-left corner, y down
    };
    // Box pixels (y down from the box's top-left corner) to local units.
    auto local = [&](Vec2 px) {
        return Vec3(box.min.x + px.x * localPerPixel, box.max.y - px.y * localPerPixel, 0.0f);
    };
    // A line wholly off the target is not set at all (a menu slid off screen keeps its texts, some of
    // them breathing through many sizes). Its picture is as wide as measured and less than two ems high,
    // its rim around it; the bounds take a few pixels more on every side. A line whose row of the box
    // touches the target is set without measuring it first.
    const float margin = static_cast<float>(outline + 2 + pixelSize / 4);
    const float rowHeight = 2.0f * static_cast<float>(pixelSize) + margin;
    auto rowVisible = [&](float left, float right, float top) {
        return frame.BoxVisible(toScreen, local({left - margin, top + rowHeight}),
                                local({right + margin, top - margin}));
    };
    // Overlapping pieces drawn translucent would show their overlaps: such a line is drawn whole.
    const Vec4 rim(Vec3(style.outlineColor), style.outlineColor.a * color.a);
    const bool translucent = color.a < 1.0f || (outline > 0 && rim.a > 0.0f && rim.a < 1.0f);
    std::vector<Placed> placed;
    for (size_t i = 0; i < lines.size(); ++i) {
        const float top = blockTop + lineHeight * static_cast<float>(i);
        if (!rowVisible(0.0f, boxWidth, top)) {
            const float width = static_cast<float>(fonts.MeasureWidth(lines[i], pixelSize));
            const float left = (boxWidth - width) * align.x;
            if (!rowVisible(left, left + width, top)) continue;
        }
        const TextLine* line = fonts.RenderLine(lines[i], pixelSize, outline);
        if (line && line->piecesOverlap && translucent)
            line = fonts.RenderWholeLine(lines[i], pixelSize, outline);
        if (!line) continue;
        const float x = (boxWidth - static_cast<float>(line->width)) * align.x;
        placed.push_back({line, {x, top}});
    }

    auto quad = [&](const Texture* texture, Vec2 topLeft, Vec2 size, Vec4 tint) {
        const Vec2 px[4] = {topLeft + Vec2(0, size.y), topLeft + size, topLeft + Vec2(size.x, 0), topLeft};
        const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        Vec2 corners[4];
        for (int k = 0; k < 4; ++k) {
            const Vec2 local(box.min.x + px[k].x * localPerPixel, box.max.y - px[k].y * localPerPixel);
            corners[k] = Vec2(toScreen * Vec4(local, 0.0f, 1.0f));
        }
        // Upright at its own size (the usual case): copied pixel for pixel from a whole pixel, crisp.
        const Vec2 extent = corners[1] - corners[3];
        if (upright && std::abs(extent.x - size.x) < 0.01f && std::abs(extent.y - size.y) < 0.01f) {
            const Vec2 at = glm::round(corners[3]);
            frame.list.AddBlit(texture, static_cast<int>(at.x), static_cast<int>(at.y), tint, sortingOrder,
                               depth);
            return;
        }
        frame.list.BeginItem(texture, sortingOrder, depth);
        frame.list.AddQuad(corners, tint, uv, false);
    };

    // A line's pictures: itself, or its words in place.
    auto eachPiece = [&](auto&& draw) {
        for (const Placed& p : placed) {
            if (p.line->pieces.empty()) {
                draw(p.line->fill.get(), p.line->outline.get(), p.topLeft);
                continue;
            }
            for (const TextPiece& piece : p.line->pieces)
                draw(piece.fill.get(), piece.outline.get(),
                     p.topLeft + Vec2(static_cast<float>(piece.x), static_cast<float>(piece.y)));
        }
    };
    auto sizeOf = [](const Texture& t) {
        return Vec2(static_cast<float>(t.width()), static_cast<float>(t.height()));
    };
    // Every rim first, then every fill, so no line's rim covers a neighbouring line's letters.
    if (outline > 0 && rim.a > 0) {
        eachPiece([&](const Texture*, const Texture* rimPicture, Vec2 topLeft) {
            if (rimPicture)
                quad(rimPicture, topLeft - Vec2(static_cast<float>(outline)), sizeOf(*rimPicture), rim);
        });
    }
    eachPiece([&](const Texture* fill, const Texture*, Vec2 topLeft) {
        if (fill) quad(fill, topLeft, sizeOf(*fill), color);
    });
}

}  // namespace rw

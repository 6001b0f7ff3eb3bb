#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Rect.h"

namespace rw {

struct FrameContext;
class TextRasterizer;

// Where text sits in its box.
enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// How a text is set, apart from its colour. Sizes are in the local units of the object that draws it.
// The text components carry one each, so their settings are these fields.
struct TextStyle {
    float fontSize = 1.0f;
    TextAlignment alignment = TextAlignment::Center;
    // Width of the dark rim around the letters, as a fraction of fontSize; 0 for none.
    float outlineWidth = 0.1f;
    Vec4 outlineColor{0.08f, 0.08f, 0.12f, 0.85f};
    float lineSpacing = 1.0f;
    // Break lines at spaces to fit the box's width (a box of zero width never breaks).
    bool wrap = true;
};

// Splits text into lines: at each newline, and where wrapping asks, at the last space that keeps the line
// within maxWidth pixels (a single word longer than that keeps its own line). maxWidth <= 0: no wrapping.
std::vector<std::string> BreakLines(TextRasterizer& fonts, const std::string& text, int pixelSize,
                                    float maxWidth);

// Appends text laid out in `box` (local units, y up) of an object whose local space maps to screen pixels
// by `toScreen`. A box of zero size is a point: the text is aligned around it.
// `passingScale` is the part of toScreen's scale that an animation gives for a while (a word popping up, a
// prompt breathing): the letters are set once at the size they have without it and drawn scaled, instead
// of being set again at every size the animation passes through.
void DrawText(FrameContext& frame, const std::string& text, const TextStyle& style, Vec4 color,
              const Rect& box, const Mat4& toScreen, int sortingOrder = 0, float depth = 0.0f,
              float passingScale = 1.0f);

// Sets the letters of `text` ahead, at the size DrawText sets them for a still text drawn at
// `pixelsPerUnit`, and keeps them: a word first shown in the middle of play then costs no font work.
void PrepareText(TextRasterizer& fonts, const std::string& text, const TextStyle& style, float pixelsPerUnit);
// Sets `line` whole ahead at that size, with the smaller copies it is drawn from while it scales, and keeps
// it: a word popping up from nothing then costs no work when it first shows. The line is not wrapped.
void PrepareTextLine(TextRasterizer& fonts, const std::string& line, const TextStyle& style,
                     float pixelsPerUnit);

// The pixels per local unit of a local space drawn by `toScreen`: the larger of its two axes' scales.
float PixelsPerUnit(const Mat4& toScreen);

// The pixels per local unit at which DrawText sets its letters, for a local space drawn at `pixelsPerUnit`
// of which `passingScale` passes: the size without the passing part, or a power of two above it where the
// animation enlarges the text by more than a quarter.
float SettingPixelsPerUnit(float pixelsPerUnit, float passingScale);

}  // namespace rw

#pragma once

#include <string>

#include "engine/render/TextDrawing.h"
#include "engine/ui/Graphic.h"

namespace rw {

// A text on a canvas, set inside its RectTransform's rectangle (around the object's position without
// one). Sizes are canvas units. White letters with a soft dark rim by default.
class Text : public Graphic {
  public:
    std::string text;
    float fontSize = 64.0f;
    TextAlignment alignment = TextAlignment::Center;
    float outlineWidth = 0.1f;  // fraction of fontSize
    Vec4 outlineColor{0.08f, 0.08f, 0.12f, 0.85f};
    float lineSpacing = 1.0f;
    bool wrap = true;

    void Draw(FrameContext& frame, const Mat4& toScreen) const override;
};

}  // namespace rw

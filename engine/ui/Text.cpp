#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace rw {

void Text::Draw(FrameContext& frame, const Mat4& toScreen) const {
    const auto* rt = gameObject().GetComponent<RectTransform>();
    const Rect box = rt ? rt->rect() : Rect{};
    TextStyle style;
    style.fontSize = fontSize;
    style.color = color;
    style.alignment = alignment;
    style.outlineWidth = outlineWidth;
    style.outlineColor = outlineColor;
    style.lineSpacing = lineSpacing;
    style.wrap = wrap;
    DrawText(frame, text, style, box, toScreen);
}

}  // namespace rw

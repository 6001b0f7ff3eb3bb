#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace rw {

void Text::Draw(FrameContext& frame, const Mat4& toScreen) const {
    const auto* rt = gameObject().GetComponent<RectTransform>();
    const Rect box = rt ? rt->rect() : Rect{};
    DrawText(frame, text, *this, color, box, toScreen);
}

}  // namespace rw

#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/TextRasterizer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace rw {

namespace {

// The scale the text and its parents below the canvas give it. A canvas lays its screens out at scale 1,
// so anything else is passing: a word popping up, a prompt breathing.
float PassingScale(const Transform& t) {
    float scale = 1.0f;
    for (const Transform* at = &t; at->parent(); at = at->parent())
        scale *= std::max(std::abs(at->localScale.x), std::abs(at->localScale.y));
    return scale;
}

}  // namespace

const Canvas* Text::RootCanvas() const {
    const Transform* root = &transform();
    while (root->parent())
        root = root->parent();
    return root->gameObject().GetComponent<Canvas>();
}

void Text::Prepare(const std::string& letters) const {
    if (const Canvas* canvas = RootCanvas())
        PrepareText(DefaultTextRasterizer(), letters, *this, canvas->scaleFactor());
}

void Text::PrepareLine(const std::string& line) const {
    if (const Canvas* canvas = RootCanvas())
        PrepareTextLine(DefaultTextRasterizer(), line, *this, canvas->scaleFactor());
}

void Text::Draw(FrameContext& frame, const Mat4& toScreen) const {
    const auto* rt = gameObject().GetComponent<RectTransform>();
    const Rect box = rt ? rt->rect() : Rect{};
    DrawText(frame, text, *this, color, box, toScreen, 0, 0.0f, PassingScale(transform()));
}

}  // namespace rw

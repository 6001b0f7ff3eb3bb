#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace rw {

// Appends a line through world points as one strip `width` world units wide, joined with mitres (clamped at
// sharp turns) and with smooth outer edges. `outline` > 0 first draws a band that much wider on each side in
// `outlineColor`, so the line reads against any background.
struct LineStyle {
    float width = 0.1f;
    Vec4 color{1, 1, 1, 1};
    float outline = 0.0f;
    Vec4 outlineColor{0, 0, 0, 1};
};
void AppendLine(FrameContext& frame, const std::vector<Vec3>& worldPoints, const LineStyle& style,
                int sortingOrder, float depth);

// Draws a line through `points`, given in its object's space, in the world's depth order.
class LineRenderer : public Renderer {
  public:
    std::vector<Vec3> points;
    LineStyle style;

    void Draw(FrameContext& frame) const override;
};

}  // namespace rw

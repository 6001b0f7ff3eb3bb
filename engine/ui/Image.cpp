/*
 * Draws a UI image as either a textured quad or, without a sprite, a rounded shape in plain
 * colour. Both start from the RectTransform's current rectangle, which is narrowed for the aspect
 * ratio and tested for visibility before anything is added to the frame's draw list. The rounded
 * shape is kept between draws in canvas units, so moving the image does not rebuild it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameContext.h"
#include "engine/render/Shapes.h"
#include "engine/ui/RectTransform.h"

namespace rw {

void Image::Draw(FrameContext& frame, const Mat4& toScreen) const {
    const auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt || color.a <= 0.0f) return;
    Rect r = rt->rect();
    // A sprite without a texture draws nothing; only a missing sprite gives the plain shape.
    if (sprite && !sprite->texture) return;
    if (sprite && preserveAspect) {
        const float aspect =
            static_cast<float>(sprite->texture->width()) / static_cast<float>(sprite->texture->height());
        Vec2 size = r.size();
        // A 200 x 100 texture in a 300 x 100 rectangle compares 3 with 2, so the width shrinks to
        // 200 and the result stays centred.
        if (size.x / std::max(size.y, 1e-6f) > aspect) {
            size.x = size.y * aspect;
        } else {
            size.y = size.x / aspect;
        }
        r = Rect{r.center() - size * 0.5f, r.center() + size * 0.5f};
    }
    // Wholly off the target (a panel slid off screen): nothing to draw.
    if (!frame.BoxVisible(toScreen, Vec3(r.min, 0.0f), Vec3(r.max, 0.0f))) return;
    if (!sprite) {
        frame.list.BeginItem(nullptr);
        // Enough arc pieces that the corners look round at their drawn size.
        const float pixels = cornerRadius * glm::length(Vec2(toScreen[0]));
        // A corner of 16 pixels gets sqrt(16) * 1.5 = 6 pieces. The lower limit of 2 also differs
        // from the initial _shapeSegments of 0, so the first draw builds the shape.
        const int segments = std::clamp(static_cast<int>(std::sqrt(std::max(pixels, 0.0f)) * 1.5f), 2, 16);
        if (r != _shapeRect || cornerRadius != _shapeRadius || segments != _shapeSegments) {
            _shape = RoundedRectShape(r, cornerRadius, segments);
            _shapeRect = r;
            _shapeRadius = cornerRadius;
            _shapeSegments = segments;
        }
        AddShape(frame.list, _shape, toScreen, color);
        return;
    }
    const Vec2 local[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
    // Corners run from the lower left with y up while v runs downward, so the lower corners take v
    // = 1.
    const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    Vec2 corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = Vec2(toScreen * Vec4(local[i], 0.0f, 1.0f));
    frame.list.BeginItem(sprite->texture.get());
    frame.list.AddQuad(corners, color, uv, true);
}

}  // namespace rw

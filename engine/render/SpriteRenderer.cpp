/*
 * Turns a sprite into one textured quad: its size and pivot give a local rectangle, whose corners
 * go through the object's transform and the frame's worldToScreen into a new draw list item.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameContext.h"

namespace rw {

void SpriteRenderer::Draw(FrameContext& frame) const {
    if (!sprite || !sprite->texture || color.a <= 0.0f) return;
    const Vec2 size = sprite->size();
    // A 2 x 1 sprite with pivot (0.5, 0.5) spans (-1, -0.5) to (1, 0.5).
    const Vec2 min = -sprite->pivot * size;
    const Vec2 max = min + size;
    const Mat4 model = transform().LocalToWorld();
    const Mat4 toScreen = frame.worldToScreen * model;
    if (!frame.BoxVisible(toScreen, Vec3(min, 0.0f), Vec3(max, 0.0f))) return;

    const Vec2 local[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    // Texture rows run from the top, so the lower corners take v = 1.
    Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    // Mirroring the texture coordinates leaves the rectangle in place, even around an off-centre
    // pivot.
    for (Vec2& c : uv) {
        if (flipX) c.x = 1 - c.x;
        if (flipY) c.y = 1 - c.y;
    }
    Vec2 corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = Vec2(toScreen * Vec4(local[i], 0.0f, 1.0f));
    frame.list.BeginItem(sprite->texture.get(), sortingOrder, model[3].z);
    frame.list.AddQuad(corners, color, uv, true);
}

}  // namespace rw

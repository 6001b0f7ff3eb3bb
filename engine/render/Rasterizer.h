#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"

namespace rw {

class DrawList;
class Texture;
struct DrawVertex;

// Turns a draw list into pixels, on the CPU: into an opaque frame, or into a clear bitmap to make a
// picture (premultiplied). Triangles are filled with flat, interpolated or textured colour and blended
// over what is there; edges marked smooth are anti-aliased by their pixel coverage, the others follow a
// strict fill rule so that neighbouring triangles meet with neither gaps nor double-blended seams.
// Pictures drawn at their own size are copied pixel for pixel. The window and the offscreen surface both
// draw through here, so a screenshot shows exactly what the window shows.
class Rasterizer {
  public:
    explicit Rasterizer(Bitmap& target) : _target(target) {}

    void Clear(Vec4 color);
    // Draws the items in list order.
    void Draw(const DrawList& list);
    void DrawTriangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, uint8_t smoothEdges,
                      const Texture* texture);

    // Copies a texture's pixels (premultiplied) with its top-left corner at a pixel, tinted, blended over.
    void Blit(const Texture& texture, int left, int top, Vec4 tint);

  private:
    Bitmap& _target;
};

// Packs a straight RGBA colour as an opaque-target pixel, 0xAARRGGBB.
uint32_t PackArgb(Vec4 color);

}  // namespace rw

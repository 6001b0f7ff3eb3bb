/*
 * Draws a label through its object's transform, and sets given letters ahead at the pixel scale
 * that the same transform has through a camera.
 */
#include "engine/render/WorldText.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameContext.h"
#include "engine/render/TextRasterizer.h"

namespace rw {

void WorldText::Draw(FrameContext& frame) const {
    if (text.empty()) return;
    const Mat4 model = transform().LocalToWorld();
    // A zero boxSize gives a rectangle without extent at the object's origin.
    DrawText(frame, text, *this, color, Rect{-boxSize * 0.5f, boxSize * 0.5f}, frame.worldToScreen * model,
             sortingOrder, model[3].z);
}

void WorldText::Prepare(const std::string& letters, const Camera& camera) const {
    const Mat4 toScreen = camera.WorldToScreenMatrix() * transform().LocalToWorld();
    PrepareText(DefaultTextRasterizer(), letters, *this, PixelsPerUnit(toScreen));
}

}  // namespace rw

#pragma once

#include "engine/render/Bitmap.h"
#include "engine/render/DrawList.h"
#include "engine/render/ImpostorCache.h"

namespace rw {

class Scene;
class TextRasterizer;

// Draws one frame of a scene into a bitmap of the screen's size: the world seen by the scene's camera,
// back to front, then the canvases on top. Every backend that shows pixels draws through this.
class FrameRenderer {
  public:
    FrameRenderer();
    explicit FrameRenderer(TextRasterizer* text) : _text(text) {}

    // Resizes `target` to the screen size when it differs, then draws into it on the CPU.
    void Render(Scene& scene, Bitmap& target);

    // For backends that draw the lists themselves: builds the frame's world and overlay lists for a
    // target of `width` x `height` pixels. Draw the background, the world list, then the overlay list;
    // then call FinishFrame (the pictures and text the lists point at stay valid until then).
    void BuildLists(Scene& scene, int width, int height);
    Vec4 background() const { return _background; }
    void FinishFrame();

    // Off: every renderer makes its part of the frame afresh instead of reusing what it kept from the
    // frame before (the same pixels, made slower; for checking the reuse).
    void SetReuse(bool reuse) { _reuse = reuse; }

    // The world's items of the last frame, in the order they were drawn.
    const DrawList& worldList() const { return _world; }
    const DrawList& overlayList() const { return _overlay; }

  private:
    TextRasterizer* _text;
    ImpostorCache _impostors;
    DrawList _world;
    DrawList _overlay;
    Vec4 _background{0, 0, 0, 1};
    bool _reuse = true;
};

}  // namespace rw

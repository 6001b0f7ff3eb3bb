#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/input/Pointer.h"

namespace rw {

class Button;
class Scene;

// Clicks the canvases' buttons: a press over a button arms it, and the release over the same button
// clicks it. A frame-loop stage, run after the world's pointer callbacks and before Update.
class UiPointerRouter {
  public:
    void Dispatch(Scene& scene, const PointerState& pointer);

    // The button that would take a press at a screen pixel (origin top-left), or nullptr.
    static Button* ButtonAt(Scene& scene, Vec2 screen);

  private:
    Ref<Button> _pressed;
};

}  // namespace rw

#pragma once

#include "engine/core/Math.h"

namespace rw {

// The primary pointer (mouse button 0 or the first finger) as seen in one frame. Positions are in screen
// pixels, origin at the top-left corner.
struct PointerState {
    bool down = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    Vec2 position{0, 0};
};

// This frame's pointer, for components to read.
class Input {
  public:
    static const PointerState& pointer() { return _state; }
    static bool GetPointerDown() { return _state.pressedThisFrame; }
    static bool GetPointerUp() { return _state.releasedThisFrame; }
    static bool GetPointer() { return _state.down; }
    static Vec2 pointerPosition() { return _state.position; }

    // Frame loop only.
    static void SetFrameState(const PointerState& state) { _state = state; }

  private:
    static inline PointerState _state{};
};

}  // namespace rw

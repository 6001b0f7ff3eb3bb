#pragma once

#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/Math.h"

namespace rw {

// The primary pointer (mouse button 0 or the first finger) as seen in one frame. Positions are in screen
// pixels, origin at the top-left corner.
struct PointerState {
    bool down = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    Vec2 position{0, 0};
    // Where the press under way (or the last one) went down: the press event's own position, even when
    // the pointer moved on within that frame.
    Vec2 pressPosition{0, 0};
    // Where the held pointer went this frame, in order: its press, each move and its release. A quick
    // flick can go down, travel and lift within one frame; gestures read the whole way.
    std::vector<Vec2> path;
};

// The current engine context's pointer of this frame, for components to read.
class Input {
  public:
    static const PointerState& pointer() { return State(); }
    static bool GetPointerDown() { return State().pressedThisFrame; }
    static bool GetPointerUp() { return State().releasedThisFrame; }
    static bool GetPointer() { return State().down; }
    static Vec2 pointerPosition() { return State().position; }

    // Frame loop only.
    static void SetFrameState(const PointerState& state) { State() = state; }

  private:
    struct Frame : ContextSystem {
        PointerState pointer;
    };
    static PointerState& State() { return EngineContext::Current().system<Frame>().pointer; }
};

}  // namespace rw

#pragma once

#include "engine/input/Pointer.h"

namespace rw {

// Where a frame's pointer comes from: the window's events, a script of presses, or nothing.
class InputSource {
  public:
    virtual ~InputSource() = default;
    // Fills this frame's pointer state. `previous` is last frame's state.
    virtual PointerState Poll(const PointerState& previous) = 0;
    // The user asked to close the program (window closed).
    virtual bool QuitRequested() const { return false; }
};

// No input at all: the pointer stays up where it was.
class NoInput final : public InputSource {
  public:
    PointerState Poll(const PointerState& previous) override {
        PointerState s = previous;
        s.pressedThisFrame = s.releasedThisFrame = false;
        s.path.clear();
        return s;
    }
};

}  // namespace rw

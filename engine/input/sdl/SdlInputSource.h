#pragma once

#include "engine/input/InputSource.h"
#include "engine/input/PointerTracker.h"

union SDL_Event;

namespace rw {

// The window's pointer: the window host hands it every SDL event it pumps, and the frame loop polls it.
// Mouse button 0 and fingers both drive the pointer; SDL's copies of one as the other are dropped.
class SdlInputSource final : public InputSource {
  public:
    void HandleEvent(const SDL_Event& event);

    PointerState Poll(const PointerState& previous) override;
    bool QuitRequested() const override { return _quit; }

  private:
    PointerTracker _tracker;
    bool _quit = false;
};

}  // namespace rw

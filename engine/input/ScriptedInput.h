#pragma once

#include <map>

#include "engine/input/InputSource.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/PointerTracker.h"

namespace rw {

// A pointer played from a script, for headless runs and tests. Events are placed on this source's frames
// (its first Poll is frame 1) and go through the same tracker as a window's events, so a script sees the
// frame loop exactly as a finger would. Positions are screen pixels, origin top-left.
//
// The chained helpers queue one after another, starting at the next frame once the earlier ones are
// played, so a driver can keep adding as the game runs:
//
//     input.Tap({270, 480}).Wait(30).Drag({270, 480}, {270, 380}, 6);
class ScriptedInput final : public InputSource {
  public:
    // One event on a given frame of this source; several on one frame play in the order they were added.
    void At(int frame, PointerEvent::Kind kind, Vec2 position);

    // Finger down at p.
    ScriptedInput& Press(Vec2 p);
    // The pointer (down or not) to p.
    ScriptedInput& MoveTo(Vec2 p);
    // Finger up where it is.
    ScriptedInput& Release();
    // Frames with nothing happening.
    ScriptedInput& Wait(int frames);
    // Down on one frame, up on the next, in the same place.
    ScriptedInput& Tap(Vec2 p);
    // Down at `from`, then evenly to `to` over `frames` frames, up on the last of them.
    ScriptedInput& Drag(Vec2 from, Vec2 to, int frames);

    PointerState Poll(const PointerState& previous) override;

    // Frames polled so far.
    int frame() const { return _frame; }
    // Nothing left to play.
    bool Done() const { return _script.empty() && !_tracker.HasQueuedEvents(); }

  private:
    // Frame of the next chained event.
    int Next();

    std::multimap<int, PointerEvent> _script;
    PointerTracker _tracker;
    Vec2 _position{0, 0};  // where the chained events leave the pointer
    int _frame = 0;
    int _cursor = 1;
};

}  // namespace rw

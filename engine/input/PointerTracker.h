#pragma once

#include <deque>

#include "engine/input/Pointer.h"
#include "engine/input/PointerEvent.h"

namespace rw {

// Folds raw mouse and finger events into the frame's primary pointer. The first mouse button or finger
// to go down while nothing is down becomes the pointer until it goes up; every other device and finger is
// ignored meanwhile, and synthesized copies always are.
//
// A frame holds at most one press and one release, press first: an event that would make a second edge
// in the same frame (a press after a release, a second press) waits for the next frame with everything
// queued after it, so a fast tap is never lost and a release always belongs to the press before it.
class PointerTracker {
  public:
    void Push(const PointerEvent& event);
    // This frame's pointer, from the events queued so far.
    PointerState TakeFrame();
    bool HasQueuedEvents() const { return !_queue.empty(); }

  private:
    // Applies one event; false when it has to wait for the next frame.
    bool Apply(const PointerEvent& event);
    bool Owns(const PointerEvent& event) const;

    std::deque<PointerEvent> _queue;
    PointerState _state;
    bool _byMouse = false;  // which device holds the pointer while it is down
    int64_t _finger = 0;
};

}  // namespace rw

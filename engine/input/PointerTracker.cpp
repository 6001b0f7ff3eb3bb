/*
 * Queues raw pointer events and replays them, a frame at a time, into one pointer state that
 * persists between frames. Push fills the queue and TakeFrame drains it through Apply until an
 * event has to wait. Owns decides whether an event belongs to the press under way.
 */
#include "engine/input/PointerTracker.h"

namespace rw {

void PointerTracker::Push(const PointerEvent& event) {
    if (!event.synthesized) _queue.push_back(event);
}

PointerState PointerTracker::TakeFrame() {
    // Edges and path belong to one frame, while down, position and pressPosition carry over from
    // the last.
    _state.pressedThisFrame = _state.releasedThisFrame = false;
    _state.path.clear();
    while (!_queue.empty() && Apply(_queue.front()))
        _queue.pop_front();
    return _state;
}

bool PointerTracker::Owns(const PointerEvent& event) const {
    if (!_state.down) return false;
    if (event.device == PointerEvent::Device::Mouse) return _byMouse;
    return !_byMouse && event.finger == _finger;
}

bool PointerTracker::Apply(const PointerEvent& event) {
    using Kind = PointerEvent::Kind;
    switch (event.kind) {
        case Kind::Down:
            if (_state.down) return true;  // another device or finger: not the primary pointer
            // With Down, Up, Down, Up queued at once, this frame takes the first pair and the
            // second Down stays at the front of the queue for the next call.
            if (_state.pressedThisFrame || _state.releasedThisFrame) return false;
            _state.down = _state.pressedThisFrame = true;
            _state.position = _state.pressPosition = event.position;
            _state.path.push_back(event.position);
            _byMouse = event.device == PointerEvent::Device::Mouse;
            _finger = event.finger;
            return true;
        case Kind::Move:
            // A hovering mouse moves the pointer too; a finger only while it holds the pointer.
            if (Owns(event)) {
                _state.position = event.position;
                _state.path.push_back(event.position);
            } else if (!_state.down && event.device == PointerEvent::Device::Mouse) {
                _state.position = event.position;
            }
            return true;
        case Kind::Up:
            if (!Owns(event)) return true;
            _state.down = false;
            _state.releasedThisFrame = true;
            _state.position = event.position;
            _state.path.push_back(event.position);
            return true;
        case Kind::Cancel:
            // Whichever device holds the pointer, it is released at its last position, and no path
            // point is added.
            if (!_state.down) return true;
            _state.down = false;
            _state.releasedThisFrame = true;
            return true;
    }
    return true;
}

}  // namespace rw

#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace rw {

// One raw pointer event from a mouse or a finger, in screen pixels (origin top-left).
struct PointerEvent {
    enum class Kind {
        Down,
        Move,
        Up,
        Cancel,  // the pointer was lost (window lost focus): whatever is down is released
    };
    enum class Device { Mouse, Finger };

    Kind kind = Kind::Move;
    Device device = Device::Mouse;
    int64_t finger = 0;  // which finger, for finger events
    Vec2 position{0, 0};
    // A copy the platform made of an event of the other device (a mouse event for a touch, or a touch for
    // a mouse click). The original is reported too, so copies are ignored: one touch, one press.
    bool synthesized = false;
};

}  // namespace rw

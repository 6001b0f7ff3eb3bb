/*
 * Plays a script of pointer events through a tracker. The chained helpers reserve frames with a
 * cursor and file events under them; Poll advances the frame count and hands over what is due.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

namespace rw {

void ScriptedInput::At(int frame, PointerEvent::Kind kind, Vec2 position) {
    PointerEvent e;
    e.kind = kind;
    e.device = PointerEvent::Device::Finger;
    e.position = position;
    _script.emplace(frame, e);  // equal frames keep the order of insertion
}

int ScriptedInput::Next() {
    // Never hands out a frame already polled: after 10 polls a cursor of 3 becomes 11, and the
    // next call returns 12.
    _cursor = std::max(_cursor, _frame + 1);
    return _cursor++;
}

ScriptedInput& ScriptedInput::Press(Vec2 p) {
    At(Next(), PointerEvent::Kind::Down, _position = p);
    return *this;
}

ScriptedInput& ScriptedInput::MoveTo(Vec2 p) {
    At(Next(), PointerEvent::Kind::Move, _position = p);
    return *this;
}

ScriptedInput& ScriptedInput::Release() {
    At(Next(), PointerEvent::Kind::Up, _position);
    return *this;
}

ScriptedInput& ScriptedInput::Wait(int frames) {
    _cursor = std::max(_cursor, _frame + 1) + std::max(0, frames);
    return *this;
}

ScriptedInput& ScriptedInput::Tap(Vec2 p) {
    return Press(p).Release();
}

ScriptedInput& ScriptedInput::Drag(Vec2 from, Vec2 to, int frames) {
    Press(from);
    frames = std::max(1, frames);
    for (int i = 1; i <= frames; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(frames);
        const int at = Next();
        // Over 4 frames, a drag from x 0 to 100 moves to 25, 50, 75 and 100.
        At(at, PointerEvent::Kind::Move, _position = from + (to - from) * f);
        // Filed after the final move on the same frame, so the release happens at the end point.
        if (i == frames) At(at, PointerEvent::Kind::Up, _position);
    }
    return *this;
}

PointerState ScriptedInput::Poll(const PointerState& /*previous*/) {
    ++_frame;
    // Also plays events that At placed on a frame already past.
    while (!_script.empty() && _script.begin()->first <= _frame) {
        _tracker.Push(_script.begin()->second);
        _script.erase(_script.begin());
    }
    return _tracker.TakeFrame();
}

}  // namespace rw

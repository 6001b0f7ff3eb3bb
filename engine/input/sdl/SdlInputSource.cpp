/*
 * Translates SDL events into the engine's pointer events and leaves the folding into frames to the
 * tracker. Mouse and finger positions arrive in different units, so each has a helper that
 * converts them to screen pixels and marks copies SDL made from the other device. HandleEvent must
 * see an event before Poll for it to count in that frame; later ones wait in the tracker's queue.
 */
#include "engine/input/sdl/SdlInputSource.h"

#include <SDL.h>

#include "engine/core/Screen.h"

namespace rw {
namespace {

// Mouse coordinates are in window units; the game draws in drawable pixels, which differ on high-DPI
// screens.
Vec2 MouseToScreen(Uint32 windowId, int x, int y) {
    // The scale stays 1 when the id matches no window or the window reports an empty size, which
    // also avoids dividing by zero.
    float sx = 1, sy = 1;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (w > 0 && h > 0) {
            // A window 800 units wide drawn at 1600 pixels gives a scale of 2, so a click at x 100
            // lands at 200.
            sx = static_cast<float>(Screen::width) / static_cast<float>(w);
            sy = static_cast<float>(Screen::height) / static_cast<float>(h);
        }
    }
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

PointerEvent MouseEvent(PointerEvent::Kind kind, Uint32 which, Uint32 windowId, int x, int y) {
    PointerEvent e;
    e.kind = kind;
    e.device = PointerEvent::Device::Mouse;
    e.position = MouseToScreen(windowId, x, y);
    // SDL gives mouse events it makes from touches this reserved id; the tracker drops them on
    // Push.
    e.synthesized = which == SDL_TOUCH_MOUSEID;
    return e;
}

// Finger coordinates are normalised to the window.
PointerEvent FingerEvent(PointerEvent::Kind kind, const SDL_TouchFingerEvent& f) {
    PointerEvent e;
    e.kind = kind;
    e.device = PointerEvent::Device::Finger;
    e.finger = static_cast<int64_t>(f.fingerId);
    // On a screen 1080 pixels wide, an x of 0.5 becomes 540.
    e.position = {f.x * static_cast<float>(Screen::width), f.y * static_cast<float>(Screen::height)};
    e.synthesized = f.touchId == SDL_MOUSE_TOUCHID;
    return e;
}

}  // namespace

void SdlInputSource::HandleEvent(const SDL_Event& event) {
    using Kind = PointerEvent::Kind;
    switch (event.type) {
        case SDL_QUIT:
            // Stays set once raised; nothing here clears it.
            _quit = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Skips both edges of other buttons, so releasing the right button cannot end a left
            // press.
            if (event.button.button != SDL_BUTTON_LEFT) break;
            _tracker.Push(MouseEvent(event.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up,
                                     event.button.which, event.button.windowID, event.button.x,
                                     event.button.y));
            break;
        case SDL_MOUSEMOTION:
            _tracker.Push(MouseEvent(Kind::Move, event.motion.which, event.motion.windowID, event.motion.x,
                                     event.motion.y));
            break;
        case SDL_FINGERDOWN:
            _tracker.Push(FingerEvent(Kind::Down, event.tfinger));
            break;
        case SDL_FINGERMOTION:
            _tracker.Push(FingerEvent(Kind::Move, event.tfinger));
            break;
        case SDL_FINGERUP:
            _tracker.Push(FingerEvent(Kind::Up, event.tfinger));
            break;
        case SDL_WINDOWEVENT:
            // A release outside the window while it is not ours would never arrive.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) _tracker.Push(PointerEvent{Kind::Cancel});
            break;
        default:
            break;
    }
}

PointerState SdlInputSource::Poll(const PointerState& /*previous*/) {
    return _tracker.TakeFrame();
}

}  // namespace rw

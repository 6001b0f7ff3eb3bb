#pragma once

#include "engine/core/ContextValue.h"

namespace rw {

// Size in pixels of what the game is drawn into: the window's drawable area, or the offscreen surface.
struct ScreenSize {
    int width = 540;
    int height = 960;
};

// The current engine context's screen.
ScreenSize& CurrentScreen();

namespace screen_field {
template <int ScreenSize::*Member>
int& Of() {
    return CurrentScreen().*Member;
}
}  // namespace screen_field

struct Screen {
    static constexpr ContextValue<int, &screen_field::Of<&ScreenSize::width>> width{};
    static constexpr ContextValue<int, &screen_field::Of<&ScreenSize::height>> height{};
};

}  // namespace rw

#pragma once

namespace rw {

// Size in pixels of what the game is drawn into: the window's drawable area, or the offscreen surface.
struct Screen {
    static inline int width = 540;
    static inline int height = 960;
};

}  // namespace rw

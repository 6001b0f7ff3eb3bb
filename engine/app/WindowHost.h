#pragma once

#include <functional>
#include <string>

#include "engine/render/Bitmap.h"

namespace rw {

class Application;

struct WindowOptions {
    std::string title = "Rollway";
    int width = 540;  // logical size; a portrait phone shape
    int height = 960;
    // The window's class (X11's WM_CLASS, Wayland's app id): a desktop entry names it as its
    // StartupWMClass so that menus and task bars match the window to the entry. Empty: the program's name.
    // A class given in SDL_VIDEO_X11_WMCLASS or SDL_VIDEO_WAYLAND_WMCLASS is kept.
    std::string windowClass;
    // The window's icon, straight (not premultiplied) 0xAARRGGBB pixels; empty: none.
    Bitmap icon;
    // Called before each frame; returning false ends the run (exit code 0). Empty: runs until closed.
    std::function<bool()> beforeFrame;
    // Called after each frame, with whether that frame put a new picture on screen.
    std::function<void(bool presented)> afterFrame;
    // False: the window's pointer does not reach the game, whose input source the caller has set (a
    // scripted player); closing the window or Esc still ends the run.
    bool pointerFromWindow = true;
};

// Runs the frame loop in a desktop window until it is closed or Esc is pressed. The window resizes (the
// game lays out in its real pixels, crisp on high-DPI screens) and the game pauses while the window is in
// the background. Returns the process exit code: 0 after a normal close, 1 when no window can be opened (no
// display), after saying so in one line on stderr.
int RunInWindow(Application& app, const WindowOptions& options);

}  // namespace rw

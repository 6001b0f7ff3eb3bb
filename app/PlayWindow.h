#pragma once

#include "app/commands/Command.h"

#include <string>

// How the window is played.
struct WindowPlay {
    std::string scene;         // the scene it opens on; empty: the game, from the loading scene
    bool autoplay = false;     // the solver plays the saved level; the window closes after its result
    bool reportStart = false;  // one line on stderr at the first frame shown after the loading scene
};

// Plays the game in a window. Returns the exit code: 2 for a scene that does not exist, 1 when no window
// can be opened or the autoplayed level was not won.
int PlayInWindow(const GlobalOptions& options, const WindowPlay& play = {});

#pragma once

#include "app/commands/Command.h"

#include <string>

// How the window is played.
struct WindowPlay {
    std::string scene;         // the scene it opens on; empty: the game, from the loading scene
    bool autoplay = false;     // the solver plays the saved level; the window closes after its result
    bool reportStart = false;  // one line on stderr at the first frame shown after the loading scene
    std::string file;          // a level file whose levels are played in place of the catalogue
};

// The data folder of a level file's play: a folder of its own under the main one, named after the file (and
// a short hash of its full path, so that two files of one name keep apart), so that its progress never
// mixes with the catalogue's.
std::string LevelFileDataDir(const std::string& mainDataDir, const std::string& file);

// Plays the game in a window. Returns the exit code: 2 for a scene that does not exist or a level file
// that does not read cleanly, 1 when no window can be opened or the autoplayed level was not won.
int PlayInWindow(const GlobalOptions& options, const WindowPlay& play = {});

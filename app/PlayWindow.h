#pragma once

#include "app/commands/Command.h"

#include <string>

// Plays the game in a window from the loading scene, or opens the named scene instead. Returns the exit
// code (2 for a scene that does not exist).
int PlayInWindow(const GlobalOptions& options, const std::string& scene = "");

#pragma once

#include "app/commands/Command.h"

// Plays the game in a window from the loading scene. Returns the exit code.
int PlayInWindow(const GlobalOptions& options);

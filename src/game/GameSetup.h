#pragma once

#include <string>

// Opens the device services the game runs on (the preference store in the data folder). When the data
// folder cannot be used at all it says why once on stderr, keeps preferences in memory for this run (the
// game still plays) and returns false.
bool OpenGameServices(const std::string& dataDirOverride);

// Opens only the preference store in the data folder, for tools that must change nothing else there.
// Returns false (the store having said why on stderr) when the folder cannot hold it.
bool OpenPreferencesOnly(const std::string& dataDirOverride);

// The scene the program opens on.
const char* FirstSceneName();

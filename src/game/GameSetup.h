#pragma once

#include <string>

// Opens the device services the game runs on (the preference store in the data folder). Returns false,
// after saying why on stderr, when the data folder cannot be used at all.
bool OpenGameServices(const std::string& dataDirOverride);

// The scene the program opens on.
const char* FirstSceneName();

#pragma once

// The game's scenes, registered with the scene manager by name.
void RegisterScenes();

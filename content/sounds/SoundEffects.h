#pragma once

// Registers the game's sound effects at "Sounds/" + their key. Each is synthesised on its first load.
void RegisterSoundEffects();

#pragma once

// Registers the game's sound effects at "Sounds/" + their key: the eleven of SoundsHelper::Sound, and
// "lose" and "tick" (a loss, a button). Each is synthesised on its first load.
void RegisterSoundEffects();

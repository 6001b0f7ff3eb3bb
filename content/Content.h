#pragma once

// Registers every resource and scene of the game by its path or name. Safe to call more than once.
void RegisterContent();

#pragma once

#include "levels/DataLevel.h"

// The thirteen levels the game ships, written into the program as constant data.
namespace LevelCatalogue {

inline constexpr int COUNT = 13;
inline constexpr int COLUMNS = 5;

// A new level for catalogue entry `index` (0 to 12): new steps, tiles and doors on every call. An index
// outside the catalogue gives entry 0.
DataLevel Build(int index);

}  // namespace LevelCatalogue

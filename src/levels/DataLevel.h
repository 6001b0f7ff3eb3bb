#pragma once

#include <cstdint>
#include <vector>

#include "levels/ThemeType.h"
#include "levels/Tile.h"

// A level: its theme, its column count, its two ball counts and its steps from the top board down.
class DataLevel {
  public:
    // The step lists are taken over (moved in), not copied; the tiles in them stay shared with whoever else
    // holds them. t1[0] becomes the first step.
    DataLevel(ThemeType theme, int32_t c, int32_t countS, int32_t countB, std::vector<TileList> t1);

    int32_t countColumn;
    int32_t countStartBalls;
    int32_t countBallsRequired;
    std::vector<TileList> tilesSteps;
    ThemeType currentTheme;
};

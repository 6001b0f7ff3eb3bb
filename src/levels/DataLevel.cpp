/*
 * Builds a level from its parts, moving each step's tile list out of the vector in order.
 */
#include "levels/DataLevel.h"

#include <utility>

DataLevel::DataLevel(ThemeType theme, int32_t c, int32_t countS, int32_t countB, std::vector<TileList> t1)
    : countColumn(c), countStartBalls(countS), countBallsRequired(countB), currentTheme(theme) {
    tilesSteps.reserve(t1.size());
    for (TileList& step : t1)
        tilesSteps.push_back(std::move(step));
}

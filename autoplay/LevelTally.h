#pragma once

#include <cstdint>

// The ball counts of the level scene as the game keeps them.
struct LevelTally {
    int32_t collected = 0;  // balls the collector counted
    int32_t required = 0;   // balls it needs
    int32_t lost = 0;       // balls removed because they fell off the track
    int stars = 0;          // stars lit, the count the win screen is given
};

// The counts of the active scene; zeros for what it lacks.
LevelTally ReadLevelTally();

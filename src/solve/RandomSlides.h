#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "levels/Tile.h"
#include "solve/SlideBoard.h"

// `count` random slides played from `tiles`, each chosen evenly among the slides the player could make
// that leave the track incomplete (one that completed it would start the roll). Fewer when none is left.
// `tiles` is left as the slides leave it.
std::vector<Slide> PlayRandomSlides(TileList& tiles, int32_t countColumn, int count, std::mt19937& random);

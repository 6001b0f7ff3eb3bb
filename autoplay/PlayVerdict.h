#pragma once

#include <cstdint>
#include <string>

#include "autoplay/LevelRun.h"

// Why an autoplay under physics does not show a level playable as the solver says: empty when it was won
// with three stars, with the `balls` the door arithmetic gives and none off the track.
std::string PlayVerdict(const LevelRunResult& play, int32_t balls);

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "levels/DataLevel.h"

// Plays each level on each seed headless with real physics, each play in a worker process (at most `jobs`
// at once), from a level file written into `folder`. Per level: empty when every play passed
// PlayVerdict for `balls[i]`, else the verdict of the first seed that did not.
std::vector<std::string> CheckUnderPhysics(const std::vector<DataLevel>& levels,
                                           const std::vector<int32_t>& balls,
                                           const std::vector<uint32_t>& seeds, int jobs,
                                           const std::string& folder);

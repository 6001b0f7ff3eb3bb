#pragma once

#include <cstdint>
#include <string>
#include <vector>

// `rollway simulate --monkey`: what was asked, checked by the simulate command.
struct MonkeyRequest {
    std::vector<int32_t> levels;
    uint32_t firstSeed = 1;  // the runs of each level use seeds firstSeed, firstSeed + 1, ...
    uint32_t seeds = 3;
    int events = 2000;
    int jobs = 1;
    bool json = false;
    std::string dataDir;  // empty: a temporary folder per run
    bool worker = false;  // play the one run here and report it with its details
};

inline constexpr int MONKEY_DEFAULT_EVENTS = 2000;
inline constexpr uint32_t MONKEY_DEFAULT_SEEDS = 3;

// Plays every level with every seed, each run in a worker process of its own; prints a line per run (or
// the runs as JSON) and returns the exit code: 0 when every run is clean, 1 otherwise.
int RunMonkeySimulate(const MonkeyRequest& request);

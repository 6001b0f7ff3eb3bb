#pragma once

#include <cstdint>
#include <vector>

#include "levels/DataLevel.h"
#include "solve/StepSolver.h"

// A level solved step by step: each step's best solution for the balls that arrive at it, the balls it
// passes on to the next step, and what reaches the collector at the end.
//
// Choosing the most balls at every step gives the most balls at the end: a door sequence never gives fewer
// balls for more arriving balls, so a step can only do better with more balls arriving.
struct LevelAnswer {
    int32_t startBalls = 0;
    int32_t requiredBalls = 0;
    std::vector<int32_t> arrivingBalls;  // per step
    std::vector<StepAnswer> steps;
    int32_t bestBalls = 0;  // balls collected at the end; 0 when a step cannot be solved or passes no ball
    int stars = 0;          // the stars that count would light
    bool proven = false;    // every step's best is proven
};

LevelAnswer SolveLevel(const DataLevel& level, const SolverOptions& options = {});

#pragma once

#include <cstdint>
#include <vector>

#include "levels/DataLevel.h"
#include "solve/LevelSolver.h"
#include "solve/SlideBoard.h"

// What the autoplayer does on a level: per step, the slides of the solver's best track (the fewest slides
// to any track when no best was found; none when the step cannot be solved), and what the door arithmetic
// says the level should give.
struct LevelPlan {
    std::vector<std::vector<Slide>> steps;
    int32_t countColumn = 0;
    int32_t requiredBalls = 0;
    int32_t expectedBalls = 0;  // balls the best tracks bring to the collector
    int expectedStars = 0;
    bool proven = false;  // every step's best is proven
};

LevelPlan PlanLevel(const DataLevel& level, const SolverOptions& options = {});

// The frame of a plan whose slides come as the play goes (AutoPlayer::SetSlideSource): no slide yet on
// any step.
LevelPlan HintPlan(const DataLevel& level);

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "balls/DoorArithmetic.h"
#include "levels/Tile.h"
#include "solve/SlideBoard.h"

// Bounds of the solver's work.
struct SolverOptions {
    size_t stateLimit = 2'000'000;  // layouts one search may store before it answers "not proven"
    size_t candidateLimit = 100'000;
};

enum class Verdict { YES, NO, NOT_PROVEN };

// One way to play a step: the slides, the track they complete and what its doors do to the balls.
struct StepSolution {
    std::vector<Slide> slides;
    std::vector<int32_t> track;  // cells, entry first and exit last
    std::vector<DoorSpec> doors;
    int32_t balls = 0;  // balls that leave the exit when the arriving balls roll down the track
};

struct StepAnswer {
    Verdict solvable = Verdict::NOT_PROVEN;
    std::optional<StepSolution> fewest;  // a solution with the fewest slides
    bool fewestProven = false;           // no solution with fewer slides exists
    std::optional<StepSolution> best;    // the most balls; the fewest slides among those
    bool bestProven = false;             // no solution gives more balls, or as many with fewer slides
    size_t candidates = 0;               // tracks the tiles could form
    size_t states = 0;                   // layouts stored, over all searches
};

// Solves one step for `arrivingBalls` balls: enumerates the tracks the tiles could form, then asks a
// goal-directed search for the fewest slides to any of them, and for the tracks that give more balls than
// that, in decreasing order of balls, until one is reachable.
StepAnswer SolveStep(const TileList& tiles, int32_t countColumn, int32_t arrivingBalls,
                     const SolverOptions& options = {});

// The same answer from the plain breadth-first search of every reachable layout: the reference the
// goal-directed solver is checked against on small boards.
StepAnswer SolveStepByBreadthFirst(const TileList& tiles, int32_t countColumn, int32_t arrivingBalls,
                                   size_t stateLimit);

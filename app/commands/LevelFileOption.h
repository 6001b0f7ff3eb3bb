#pragma once

#include <memory>
#include <string>
#include <vector>

#include "levels/LevelPack.h"
#include "solve/LevelRating.h"
#include "solve/StepSolver.h"

// The levels of a level file, read strictly; on any fault each is said on stderr, as
// "FILE:LINE:COLUMN: level K: what", and none is returned (the tool then exits 2).
std::shared_ptr<const LevelPack> ReadLevelFileOrSay(const std::string& path);

// The rating of each level of `pack` numbered in `levels` (1-based), in that order. A level that the solver
// cannot rate within its bound ("not proven") or whose best track brings fewer balls than it requires is
// said on stderr with its line, and `ok` turns false.
std::vector<LevelRating> RateOrSay(const LevelPack& pack, const std::vector<int>& levels,
                                   const SolverOptions& options, bool& ok);

// Checks the levels of `pack` numbered in `levels` (all when empty); when they are sound, the game plays the
// pack's levels in place of the catalogue. False after saying why on stderr.
bool PlayCheckedPack(std::shared_ptr<const LevelPack> pack, const std::vector<int>& levels = {});

// ReadLevelFileOrSay, then PlayCheckedPack.
bool PlayLevelFile(const std::string& path, const std::vector<int>& levels = {});

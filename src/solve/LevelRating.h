#pragma once

#include <cstdint>
#include <vector>

#include "levels/DataLevel.h"
#include "solve/StepSolver.h"

// A kind of track one step can complete: the doors along it, and the fewest slides that complete a track
// with those doors before any other track is complete (the roll starts at the first complete track).
struct ReachableTrack {
    std::vector<DoorSpec> doors;
    int slides = 0;
};

// How hard a level is, from every track its steps can complete.
//
// A complete track of the level is one reachable track per step; a step whose track passes no ball ends it
// there, lost. Among them:
// - slidesToThreeStars: the fewest slides of a track that lights three stars (-1: none does);
// - slidesToComplete: the fewest slides of any complete track, whatever it gives;
// - quickestStars: the stars of that quickest track (on a tie, the fewest: the player may take either);
// - decoys: the complete tracks that lose or light fewer stars than the best one.
// The difficulty is slidesToThreeStars + 2 × min(decoys, 10): it grows with the slides a three-star track
// needs and with the decoys on the way (past ten, more decoys add nothing). Levels without a three-star
// track take the slides of their best track instead.
// Every kind of track each step of a level can complete.
struct LevelTracks {
    bool proven = false;  // every search ended within its bound; otherwise tracks may be missing
    std::vector<std::vector<ReachableTrack>> steps;  // per step, in order of slides
};

struct LevelRating {
    bool proven = false;  // every search ended within its bound; otherwise the figures are not to be trusted
    std::vector<std::vector<ReachableTrack>> steps;  // per step, in order of slides
    int32_t bestBalls = 0;
    int32_t mostBalls = 0;  // the most balls any track carries past any step
    int bestStars = 0;
    int bestSlides = -1;  // the fewest slides to a track giving bestBalls
    int slidesToThreeStars = -1;
    int slidesToComplete = -1;
    int quickestStars = 0;
    int decoys = 0;
    int difficulty = 0;
};

inline constexpr int RATING_DECOYS_COUNTED = 10;

LevelTracks FindLevelTracks(const DataLevel& level, const SolverOptions& options = {});

// The rating of a level whose tracks are `tracks`, for its ball counts.
LevelRating RateTracks(const LevelTracks& tracks, int32_t startBalls, int32_t requiredBalls);

// FindLevelTracks, then RateTracks.
LevelRating RateLevel(const DataLevel& level, const SolverOptions& options = {});

// "easy", "medium" or "hard" for a difficulty score.
const char* DifficultyBand(int difficulty);
// The scores of each band: easy up to EASY_MAX, medium up to MEDIUM_MAX, hard above.
inline constexpr int EASY_MAX = 8;
inline constexpr int MEDIUM_MAX = 16;

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "levels/DataLevel.h"
#include "solve/LevelRating.h"

// What the generator may make.
struct GeneratorOptions {
    int minSteps = 1, maxSteps = 2;
    int minColumns = 5, maxColumns = 5;
    std::optional<ThemeType> theme;   // none: any
    std::optional<std::string> band;  // "easy", "medium" or "hard"; none: any
    int32_t mostBalls = 400;          // no track may carry more balls past a step (physics time)
    // A level the solver cannot settle within this many layouts a search is set aside as "not proven":
    // such boards are too open to be a puzzle, and proving them would take most of the time.
    SolverOptions solver{60'000, 100'000};
};

// One attempt of the generator: a level, proven and rated, or why it was set aside.
struct GeneratedCandidate {
    std::optional<DataLevel> level;  // none when no level could be laid out
    LevelRating rating;
    std::string rejected;     // empty when the level is kept
    double proofSeconds = 0;  // the solver's time on it, on one thread

    bool kept() const { return level && rejected.empty(); }
};

// Attempt `index` of a run seeded `seed`: the same arguments always give the same level. A level is kept
// when the exact solver proves it, a three-star track exists, the level is not complete as dealt and its
// quickest track lights fewer than three stars (there is a decoy), and it is of the asked difficulty.
//
// How it is made: per step, walls along the top and bottom rows with the entry and the exit in them; a
// track that only runs down or sideways (balls never climb) from the entry to the exit, with one or two
// doors on it; a few empty cells, substitutes for the track's pieces with other doors (the decoys) and
// solid blocks elsewhere; sometimes a fixed piece on the track or a fixed block. The tiles are then
// scrambled by random slides, which the player can undo, so the track stays reachable. The required count
// is 30 % of the best track's balls, so that the best track lights three stars with a tenth to spare.
GeneratedCandidate GenerateCandidate(uint64_t seed, uint64_t index, const GeneratorOptions& options);

// A text that two levels share exactly when their steps are the same grids, or mirror images of each
// other left to right (themes and ball counts aside).
std::string PuzzleKey(const DataLevel& level);

// The level mirrored left to right: curves turn to their mirror images, doors and flags stay.
DataLevel MirrorLevel(const DataLevel& level);

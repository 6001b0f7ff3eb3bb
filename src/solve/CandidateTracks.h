#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "solve/SlideBoard.h"

// A track the board's tiles could form: the cells from the entry to an exit, and the movable tiles it needs
// where it crosses slots. Whether a layout with it can be reached by slides is not decided here.
struct CandidateTrack {
    std::vector<int32_t> cells;                   // entry first, exit last
    std::vector<std::pair<int, int>> placements;  // (slot, kind) for every slot on the track
    std::vector<DoorSpec> doors;                  // along the track, in rolling order
};

struct CandidateTracks {
    std::vector<CandidateTrack> tracks;
    bool complete = true;  // false when the enumeration stopped at its limit
};

// Every track from the entry's out side to an exit that follows the track rule, built from the fixed cells
// as they are and, on slots, from tiles of the slot's own area (tiles never leave their area, and an area
// holds as many tiles of each kind as it started with). A superset of the tracks that slides can complete.
CandidateTracks EnumerateCandidateTracks(const SlideBoard& board, size_t limit);

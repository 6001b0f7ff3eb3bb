#pragma once

#include <cstddef>
#include <vector>

#include "solve/SlideBoard.h"

// A complete track that some reachable layout forms, with the fewest slides that reach it.
struct ReachedTrack {
    std::vector<int32_t> cells;  // entry first, exit last
    std::vector<DoorSpec> doors;
    int slides = 0;
    std::vector<Slide> path;  // one shortest sequence of slides
};

struct BreadthFirstResult {
    bool complete = false;  // every reachable layout was visited within the limit
    size_t states = 0;
    std::vector<ReachedTrack> tracks;  // every distinct track reached (cells and doors), in order of slides
};

// The plain reference search: visits every layout reachable from the board's, one slide at a time in order
// of slides, up to `stateLimit` layouts. A layout whose track is complete ends the play of the step (the
// roll starts), so the search records it and does not slide on from it.
BreadthFirstResult SearchAllLayouts(const SlideBoard& board, size_t stateLimit);

#pragma once

#include <cstddef>
#include <vector>

#include "solve/CandidateTracks.h"
#include "solve/SlideBoard.h"

struct TrackSearchResult {
    enum class Status {
        FOUND,      // a target track was reached with the fewest slides
        EXHAUSTED,  // every layout reachable from the board's was seen: no target can be reached
        LIMIT,      // the state limit stopped the search: not proven either way
    };
    Status status = Status::LIMIT;
    SlideBoard::State layout = 0;  // the layout reached, when FOUND
    std::vector<Slide> slides;     // the slides that reach it, when FOUND
    size_t states = 0;             // layouts stored
};

// How a search stores the layouts it reaches.
enum class Expansion {
    FULL,  // every layout reached is stored: the fastest
    // A layout taken from the queue stores only the layouts it leads to that are as near the goal by the
    // estimate, and goes back into the queue for the others. Layouts beyond the fewest slides are then
    // mostly never stored: a limit of layouts goes about twice as far, at about twice the time.
    PARTIAL,
};

// Goal-directed search (A*) for the fewest slides from the board's layout to a layout that completes one of
// `targets`. Layouts that complete any other track are dead ends: the roll would start there. The estimate
// of the slides still needed is, for the closest target, the cheapest matching of its missing pieces to
// tiles of their kind by free-board distance, plus one for each target cell held by a tile of a kind the
// target does not use. It never overestimates and changes by at most one per slide, so the first target
// layout taken from the queue is reached with the fewest slides.
TrackSearchResult SearchForTracks(const SlideBoard& board, const std::vector<const CandidateTrack*>& targets,
                                  size_t stateLimit, Expansion expansion = Expansion::FULL);

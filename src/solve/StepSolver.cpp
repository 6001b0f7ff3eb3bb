/*
 * Solves a step in two ways that fill the same StepAnswer. SolveStep lists the tracks the tiles
 * could form, searches for the nearest of them all, then searches group by group from the most
 * balls down. SolveStepByBreadthFirst visits the reachable layouts and compares every completed
 * track it meets. In both, a proven flag or a NO depends on whether the enumeration and the
 * searches ran to their end or stopped at a limit.
 */
#include "solve/StepSolver.h"

#include <functional>
#include <map>

#include "solve/BreadthFirstSearch.h"
#include "solve/CandidateTracks.h"
#include "solve/TrackSearch.h"

namespace {

// The layout must hold a complete track; otherwise the track and doors come out empty and the
// balls are counted as if no door stood in the way.
StepSolution SolutionAt(const SlideBoard& board, SlideBoard::State layout, std::vector<Slide> slides,
                        int32_t arrivingBalls) {
    StepSolution solution;
    solution.slides = std::move(slides);
    solution.track = board.TrackCells(layout);
    solution.doors = board.DoorsAlong(layout, solution.track);
    solution.balls = CountBallsThroughDoors(arrivingBalls, solution.doors);
    return solution;
}

// The better of two solutions: more balls, then fewer slides.
bool IsBetter(const StepSolution& a, const StepSolution& b) {
    if (a.balls != b.balls) return a.balls > b.balls;
    return a.slides.size() < b.slides.size();
}

}  // namespace

StepAnswer SolveStep(const TileList& tiles, int32_t countColumn, int32_t arrivingBalls,
                     const SolverOptions& options) {
    StepAnswer answer;
    const std::optional<SlideBoard> board = SlideBoard::FromTiles(tiles, countColumn);
    // A board that cannot be packed leaves the default answer, NOT_PROVEN with no solution.
    if (!board) return answer;
    const SlideBoard::State initial = board->initialState();
    if (board->IsSolved(initial)) {
        // The roll starts before any slide.
        answer.solvable = Verdict::YES;
        // No other outcome can be played, so this one is both the nearest and the best, without a
        // search.
        answer.fewest = answer.best = SolutionAt(*board, initial, {}, arrivingBalls);
        answer.fewestProven = answer.bestProven = true;
        return answer;
    }

    const CandidateTracks candidates = EnumerateCandidateTracks(*board, options.candidateLimit);
    answer.candidates = candidates.tracks.size();
    // These lists point into candidates.tracks, which must stay unchanged until the last search is
    // done.
    std::vector<const CandidateTrack*> all;
    // std::greater puts the largest ball count first, the order the loop below relies on.
    std::map<int32_t, std::vector<const CandidateTrack*>, std::greater<>> byBalls;
    for (const CandidateTrack& track : candidates.tracks) {
        all.push_back(&track);
        byBalls[CountBallsThroughDoors(arrivingBalls, track.doors)].push_back(&track);
    }

    const TrackSearchResult nearest = SearchForTracks(*board, all, options.stateLimit);
    answer.states += nearest.states;
    switch (nearest.status) {
        case TrackSearchResult::Status::FOUND:
            answer.solvable = Verdict::YES;
            answer.fewest = SolutionAt(*board, nearest.layout, nearest.slides, arrivingBalls);
            // If the enumeration was cut short, a track missing from the list could be nearer.
            answer.fewestProven = candidates.complete;
            break;
        case TrackSearchResult::Status::EXHAUSTED:
            answer.solvable = candidates.complete ? Verdict::NO : Verdict::NOT_PROVEN;
            // No group needs a search of its own, since all of them were among the targets.
            return answer;
        case TrackSearchResult::Status::LIMIT:
            // Not the end: a search for a single group has its own limit and may still succeed.
            break;
    }

    // Set as soon as a better solution could have been missed, through an unlisted track or a
    // richer group whose search hit the limit.
    bool undecided = !candidates.complete;
    for (const auto& [balls, group] : byBalls) {
        // With groups of 20, 15 and 12 balls and a nearest solution of 12, the loop searches 20
        // and 15, then reuses that solution.
        if (answer.fewest && answer.fewestProven && balls == answer.fewest->balls) {
            // The nearest solution of all is also the nearest of its own ball count.
            answer.best = answer.fewest;
            break;
        }
        const TrackSearchResult found = SearchForTracks(*board, group, options.stateLimit);
        answer.states += found.states;
        if (found.status == TrackSearchResult::Status::FOUND) {
            answer.best = SolutionAt(*board, found.layout, found.slides, arrivingBalls);
            break;
        }
        if (found.status == TrackSearchResult::Status::LIMIT) undecided = true;
    }
    // Happens when the first search hit its limit but a group was reached; `fewest` then stays
    // empty.
    if (answer.best && answer.solvable == Verdict::NOT_PROVEN) answer.solvable = Verdict::YES;
    answer.bestProven = answer.best && !undecided;
    return answer;
}

StepAnswer SolveStepByBreadthFirst(const TileList& tiles, int32_t countColumn, int32_t arrivingBalls,
                                   size_t stateLimit) {
    StepAnswer answer;
    const std::optional<SlideBoard> board = SlideBoard::FromTiles(tiles, countColumn);
    if (!board) return answer;
    const BreadthFirstResult result = SearchAllLayouts(*board, stateLimit);
    answer.states = result.states;
    for (const ReachedTrack& track : result.tracks) {
        StepSolution solution{track.path, track.cells, track.doors,
                              CountBallsThroughDoors(arrivingBalls, track.doors)};
        // The strict comparison keeps the earlier of two solutions of equal length.
        if (!answer.fewest || solution.slides.size() < answer.fewest->slides.size()) answer.fewest = solution;
        if (!answer.best || IsBetter(solution, *answer.best)) answer.best = solution;
    }
    if (answer.fewest) {
        answer.solvable = Verdict::YES;
    } else if (result.complete) {
        // An incomplete search without a solution leaves NOT_PROVEN.
        answer.solvable = Verdict::NO;
    }
    // In order of slides, the first solution found is the nearest even when the search stopped early.
    answer.fewestProven = answer.fewest.has_value();
    // Unlike the fewest slides, the most balls may belong to a layout that was not reached yet.
    answer.bestProven = answer.best && result.complete;
    return answer;
}

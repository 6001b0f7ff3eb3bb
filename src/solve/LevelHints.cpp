/*
 * Answers which slide to make next by working backwards from the stars wanted. PassOn turns a star
 * count into the balls each step must pass on, going from the last step up, with FewestArriving
 * doing one step at a time. For first tries the follow-up it remembers and the hints kept from
 * step starts, and otherwise calls Search, which looks for the nearest track that passes on
 * enough. FollowHints plays a level by asking For again after each slide and carrying the balls of
 * each completed track into the next step.
 */
#include "solve/LevelHints.h"

#include <algorithm>
#include <utility>

#include "balls/DoorArithmetic.h"
#include "board/BoardGrid.h"
#include "board/SlideRule.h"
#include "levels/LevelNotation.h"
#include "solve/CandidateTracks.h"
#include "solve/TrackSearch.h"

std::optional<int32_t> FewestBallsGiving(int32_t needed, const std::vector<DoorSpec>& doors) {
    // Trying the largest count first makes sure that the halving below has an answer within its
    // range.
    if (CountBallsThroughDoors(INT32_MAX, doors) < needed) return std::nullopt;
    // The balls that leave never fall when more enter: the first count that gives enough is found by
    // halving.
    int32_t low = 0, high = INT32_MAX;
    // `high` gives enough throughout, and every count below `low` gives too little. If 7 is the
    // answer and the range is 6 to 8, middle 7 lowers `high` to 7, then middle 6 raises `low` to 7
    // and the loop ends.
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        if (CountBallsThroughDoors(middle, doors) >= needed) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

namespace {

// The fewest balls step `tiles`, untouched, must be given so that some track its slides can reach passes
// on at least `needed`.
std::optional<int32_t> FewestArriving(const TileList& tiles, int32_t countColumn, int32_t needed,
                                      const SolverOptions& options) {
    const std::optional<SlideBoard> board = SlideBoard::FromTiles(tiles, countColumn);
    if (!board) return std::nullopt;
    const SlideBoard::State initial = board->initialState();
    // A complete track starts the roll, so its doors alone decide the count.
    if (board->IsSolved(initial))
        return FewestBallsGiving(needed, board->DoorsAlong(initial, board->TrackCells(initial)));

    const CandidateTracks candidates = EnumerateCandidateTracks(*board, options.candidateLimit);
    // The groups point into `candidates.tracks`, which must stay unchanged while they are used.
    // The map's order gives the ascending counts that the loop below relies on.
    std::map<int32_t, std::vector<const CandidateTrack*>> byArriving;
    for (const CandidateTrack& track : candidates.tracks) {
        if (const std::optional<int32_t> fewest = FewestBallsGiving(needed, track.doors))
            byArriving[*fewest].push_back(&track);
    }
    // The smallest count first: the first group with a reachable track answers.
    for (const auto& [arriving, group] : byArriving) {
        if (SearchForTracks(*board, group, options.stateLimit).status == TrackSearchResult::Status::FOUND)
            return arriving;
    }
    return std::nullopt;
}

}  // namespace

LevelHints::LevelHints(DataLevel level, SolverOptions options)
    : _level(std::move(level)), _options(options) {}

std::optional<int32_t> LevelHints::PassOn(int step, int stars) {
    const int steps = static_cast<int>(_level.tilesSteps.size());
    if (step < 0 || step >= steps) return std::nullopt;
    // The first call for a star count fills the entries of all steps at once; later calls, also
    // from copies, only read them.
    auto [it, added] = _kept->passOn.try_emplace(stars);
    std::vector<std::optional<int32_t>>& passOn = it->second;
    if (added) {
        // Entries start as none, so leaving the loop below early marks the steps not yet reached
        // as having no answer. The last entry is multiplied in 64 bits and capped: 3 stars at 40
        // balls required ask for 120.
        passOn.assign(static_cast<size_t>(steps), std::nullopt);
        // The last step feeds the collector; every other step feeds the one below it.
        passOn.back() = static_cast<int32_t>(
            std::min<int64_t>(int64_t{stars} * std::max(_level.countBallsRequired, 0), INT32_MAX));
        for (int s = steps - 2; s >= 0; --s) {
            const std::optional<int32_t> below = passOn[static_cast<size_t>(s + 1)];
            if (!below) break;
            // A step that passes on nothing loses the level, whatever the steps below could do.
            const std::optional<int32_t> arriving = FewestArriving(
                _level.tilesSteps[static_cast<size_t>(s + 1)], _level.countColumn, *below, _options);
            if (arriving) passOn[static_cast<size_t>(s)] = std::max(*arriving, 1);
        }
    }
    return passOn[static_cast<size_t>(step)];
}

void LevelHints::Prepare() {
    if (_level.tilesSteps.empty()) return;
    // Asking for step 0 is enough, because PassOn works out the whole level for that star count.
    for (int stars = 3; stars >= 1; --stars)
        PassOn(0, stars);
    For(0, _level.tilesSteps.front(), _level.countStartBalls);
}

Hint LevelHints::For(int step, const TileList& tiles, int32_t arrivingBalls) {
    std::vector<std::string> rows = FormatStep(tiles, _level.countColumn);
    // The step, the balls and the whole board must match; a player who made another slide gets a
    // different board and falls through to the lookups below.
    if (step == _followed.step && arrivingBalls == _followed.arriving && rows == _followed.board)
        return _followed.hint;
    const bool atStart = step >= 0 && step < static_cast<int>(_level.tilesSteps.size()) &&
                         rows == FormatStep(_level.tilesSteps[static_cast<size_t>(step)], _level.countColumn);
    Hint hint;
    if (const auto kept = _kept->starts.find({step, arrivingBalls}); atStart && kept != _kept->starts.end()) {
        hint = kept->second;
    } else {
        hint = Search(step, tiles, arrivingBalls);
        // An UNKNOWN hint is not kept, so asking again from the same start searches again.
        if (atStart && hint.status != Hint::Status::UNKNOWN) _kept->starts[{step, arrivingBalls}] = hint;
    }
    _followed = Followed{};
    // A path of a single slide needs no follow-up: the board after it is complete, which Search
    // reports without searching for tracks.
    if (hint.status == Hint::Status::SLIDE && hint.path.size() > 1) {
        // The first slide is played on a separate grid to learn which board the next call should
        // bring if the player follows the hint.
        BoardGrid grid(_level.countColumn, tiles);
        const Slide& next = hint.path.front();
        ApplySlide(grid, next.index, SlideTarget(grid, next.index, next.direction));
        _followed = {step, arrivingBalls, FormatStep(grid.GetCurrentTiles(), _level.countColumn), hint};
        // Only the remembered copy loses its first slide; the hint returned keeps its full path.
        _followed.hint.path.erase(_followed.hint.path.begin());
        _followed.hint.states = 0;
    }
    return hint;
}

Hint LevelHints::Search(int step, const TileList& tiles, int32_t arrivingBalls) {
    Hint hint;
    const std::optional<SlideBoard> board = SlideBoard::FromTiles(tiles, _level.countColumn);
    // The status is still UNKNOWN here, as a new Hint starts.
    if (!board) return hint;
    const SlideBoard::State layout = board->initialState();
    if (board->IsSolved(layout)) {
        hint.status = Hint::Status::COMPLETE;
        hint.balls =
            CountBallsThroughDoors(arrivingBalls, board->DoorsAlong(layout, board->TrackCells(layout)));
        return hint;
    }

    const CandidateTracks candidates = EnumerateCandidateTracks(*board, _options.candidateLimit);
    hint.status = Hint::Status::NONE;
    // Stars are tried from three down, so the first reachable target gives the most. The
    // candidates do not depend on the stars and are listed once, before the loop.
    for (int stars = 3; stars >= 1; --stars) {
        const std::optional<int32_t> needed = PassOn(step, stars);
        if (!needed) continue;
        std::vector<const CandidateTrack*> targets;
        for (const CandidateTrack& track : candidates.tracks) {
            // A track that gives more than needed is a target too: with 80 needed, tracks giving
            // 80 and 95 both qualify, and the search may end on either.
            if (CountBallsThroughDoors(arrivingBalls, track.doors) >= *needed) targets.push_back(&track);
        }
        if (targets.empty()) continue;
        // Nearly every board is answered by the fastest search; the few crowded ones it stops on are
        // searched again storing fewer layouts, so that the same limit reaches their answer.
        TrackSearchResult found = SearchForTracks(*board, targets, _options.stateLimit);
        hint.states += found.states;
        if (found.status == TrackSearchResult::Status::LIMIT) {
            found = SearchForTracks(*board, targets, _options.stateLimit, Expansion::PARTIAL);
            hint.states += found.states;
        }
        // Going on to fewer stars would be wrong here: the search stopped before ruling out these
        // targets, so a better track may still be reachable.
        if (found.status == TrackSearchResult::Status::LIMIT) {
            hint.status = Hint::Status::UNKNOWN;
            return hint;
        }
        if (found.status != TrackSearchResult::Status::FOUND) continue;
        hint.status = Hint::Status::SLIDE;
        hint.path = std::move(found.slides);
        hint.stars = stars;
        // The targets may carry different doors, so the balls are counted on the layout the search
        // ended in.
        hint.balls = CountBallsThroughDoors(arrivingBalls,
                                            board->DoorsAlong(found.layout, board->TrackCells(found.layout)));
        return hint;
    }
    return hint;
}

int HintPlay::slideCount() const {
    int count = 0;
    for (const std::vector<Slide>& step : slides)
        count += static_cast<int>(step.size());
    return count;
}

HintPlay FollowHints(LevelHints& hints, int step, TileList tiles, int32_t arrivingBalls) {
    HintPlay play;
    const DataLevel& level = hints.level();
    const int steps = static_cast<int>(level.tilesSteps.size());
    // Slides move records within the grid's own list; the records themselves never change.
    BoardGrid grid(level.countColumn, std::move(tiles));
    while (step < steps) {
        // Added before the first hint is asked for, so a step that is already complete still has
        // its own, empty, list.
        play.slides.emplace_back();
        for (;;) {
            const Hint hint = hints.For(step, grid.GetCurrentTiles(), arrivingBalls);
            if (hint.status == Hint::Status::COMPLETE) {
                arrivingBalls = hint.balls;
                break;
            }
            // NONE and UNKNOWN both end the play here, with `complete` still false and the slides
            // made so far kept.
            if (hint.status != Hint::Status::SLIDE) return play;
            const Slide slide = *hint.next();
            ApplySlide(grid, slide.index, SlideTarget(grid, slide.index, slide.direction));
            play.slides.back().push_back(slide);
        }
        // The next step starts from the level's own tiles; after the last step there is none to
        // lay out.
        if (++step < steps) grid = BoardGrid(level.countColumn, level.tilesSteps[static_cast<size_t>(step)]);
    }
    play.complete = true;
    play.balls = arrivingBalls;
    play.stars = StarsForBalls(arrivingBalls, level.countBallsRequired);
    return play;
}

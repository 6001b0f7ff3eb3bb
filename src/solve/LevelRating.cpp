/*
 * Rates a level in two stages. FindLevelTracks searches each step on its own for the door
 * sequences it can complete and the fewest slides to each. RateTracks then combines the steps,
 * carrying forward a map from ball count to the number of ways and fewest slides that lead there,
 * and reads the figures off the final map. Folding ways with equal balls together keeps the work
 * tied to the distinct ball counts rather than to every combination of tracks.
 */
#include "solve/LevelRating.h"

#include <algorithm>
#include <map>
#include <string>

#include "balls/DoorArithmetic.h"
#include "solve/CandidateTracks.h"
#include "solve/TrackSearch.h"

namespace {

// The labels are joined in rolling order, so the same doors met in another order make another
// group.
std::string DoorsKey(const std::vector<DoorSpec>& doors) {
    std::string key;
    for (const DoorSpec& door : doors)
        key += DoorLabel(door) + ' ';
    return key;
}

// Every kind of track the step can complete, with its fewest slides, into `tracks`. False when a bound
// stopped the work before it was sure.
bool FindReachableTracks(const TileList& tiles, int32_t countColumn, const SolverOptions& options,
                         std::vector<ReachableTrack>& tracks) {
    const std::optional<SlideBoard> board = SlideBoard::FromTiles(tiles, countColumn);
    if (!board) return false;
    const SlideBoard::State initial = board->initialState();
    if (board->IsSolved(initial)) {
        // The roll starts before any slide: no other track can be made.
        tracks.push_back({board->DoorsAlong(initial, board->TrackCells(initial)), 0});
        return true;
    }
    const CandidateTracks candidates = EnumerateCandidateTracks(*board, options.candidateLimit);
    // A candidate list cut short may lack a whole group, so the result cannot be proven even if
    // every search below finishes.
    bool proven = candidates.complete;
    // Tracks with the same doors give the same balls: one search finds the nearest of them.
    std::map<std::string, std::pair<std::vector<DoorSpec>, std::vector<const CandidateTrack*>>> groups;
    for (const CandidateTrack& track : candidates.tracks) {
        auto& group = groups[DoorsKey(track.doors)];
        group.first = track.doors;
        group.second.push_back(&track);
    }
    for (const auto& [key, group] : groups) {
        const TrackSearchResult found = SearchForTracks(*board, group.second, options.stateLimit);
        if (found.status == TrackSearchResult::Status::FOUND) {
            tracks.push_back({group.first, static_cast<int>(found.slides.size())});
        } else if (found.status == TrackSearchResult::Status::LIMIT) {
            proven = false;
        }
    }
    // The groups come in key order, and the stable sort keeps that order among tracks with equal
    // slides.
    std::stable_sort(tracks.begin(), tracks.end(),
                     [](const ReachableTrack& a, const ReachableTrack& b) { return a.slides < b.slides; });
    return proven;
}

// Complete tracks of the level that end with the same balls: how many, and the fewest slides of one.
struct Ending {
    uint64_t count = 0;
    int slides = 0;
};

void Add(std::map<int32_t, Ending>& endings, int32_t balls, uint64_t count, int slides) {
    // A new entry starts with the slides being added; starting from 0 would make the minimum below
    // stay 0.
    auto [it, added] = endings.try_emplace(balls, Ending{0, slides});
    // Both counts are at most half the 64-bit range, so the sum cannot wrap before it is capped.
    it->second.count = std::min<uint64_t>(it->second.count + count, UINT64_MAX / 2);
    it->second.slides = std::min(it->second.slides, slides);
}

}  // namespace

LevelTracks FindLevelTracks(const DataLevel& level, const SolverOptions& options) {
    LevelTracks tracks;
    tracks.proven = !level.tilesSteps.empty();
    for (const TileList& step : level.tilesSteps) {
        tracks.steps.emplace_back();
        // The search stands left of the `&&` so that it runs for every step, even after an earlier
        // one was left unproven.
        tracks.proven =
            FindReachableTracks(step, level.countColumn, options, tracks.steps.back()) && tracks.proven;
    }
    return tracks;
}

LevelRating RateLevel(const DataLevel& level, const SolverOptions& options) {
    return RateTracks(FindLevelTracks(level, options), level.countStartBalls, level.countBallsRequired);
}

LevelRating RateTracks(const LevelTracks& tracks, int32_t startBalls, int32_t requiredBalls) {
    LevelRating rating;
    rating.proven = tracks.proven;
    rating.steps = tracks.steps;

    // The level's complete tracks, folded by the balls they carry on.
    std::map<int32_t, Ending> live = {{startBalls, Ending{1, 0}}};
    std::map<int32_t, Ending> endings;  // balls at the collector (0: lost on the way)
    for (size_t s = 0; s < rating.steps.size(); ++s) {
        std::map<int32_t, Ending> next;
        // Each way in is paired with each track of the step, so counts multiply: steps with 2 and
        // 3 tracks, none of them losing all balls, give 6 complete tracks.
        for (const auto& [balls, ending] : live) {
            for (const ReachableTrack& track : rating.steps[s]) {
                const int32_t out = CountBallsThroughDoors(balls, track.doors);
                rating.mostBalls = std::max(rating.mostBalls, out);
                const int slides = ending.slides + track.slides;
                // A track that passes no ball ends the level at once, so its slides stop adding up
                // here and later steps never see it.
                Add(out == 0 || s + 1 == rating.steps.size() ? endings : next, out, ending.count, slides);
            }
        }
        live = std::move(next);
    }

    // Nothing ended, as when there are no steps or the first has no track; the figures keep their
    // defaults, with -1 for the slides.
    if (endings.empty()) return rating;
    // The map is ordered by balls, so its last entry holds the most.
    rating.bestBalls = endings.rbegin()->first;
    rating.bestSlides = endings.rbegin()->second.slides;
    rating.bestStars = StarsForBalls(rating.bestBalls, requiredBalls);
    rating.slidesToComplete = INT32_MAX;
    for (const auto& [balls, ending] : endings)
        rating.slidesToComplete = std::min(rating.slidesToComplete, ending.slides);
    // Starts at the top so that the minimum taken over endings tied for the fewest slides can
    // lower it.
    rating.quickestStars = 3;
    uint64_t decoys = 0;
    for (const auto& [balls, ending] : endings) {
        const int stars = StarsForBalls(balls, requiredBalls);
        if (ending.slides == rating.slidesToComplete)
            rating.quickestStars = std::min(rating.quickestStars, stars);
        if (stars == 3 && (rating.slidesToThreeStars < 0 || ending.slides < rating.slidesToThreeStars))
            rating.slidesToThreeStars = ending.slides;
        if (stars < rating.bestStars) decoys += ending.count;
    }
    rating.decoys = static_cast<int>(std::min<uint64_t>(decoys, INT32_MAX));
    const int slides = rating.slidesToThreeStars >= 0 ? rating.slidesToThreeStars : rating.bestSlides;
    // With 6 slides and 14 decoys this is 6 + 2 * 10 = 26, a hard level; with 4 slides and 1 decoy
    // it is 6, an easy one.
    rating.difficulty = slides + 2 * std::min(rating.decoys, RATING_DECOYS_COUNTED);
    return rating;
}

const char* DifficultyBand(int difficulty) {
    // The limits belong to the lower band: 8 is easy, 9 and 16 are medium, 17 is hard.
    if (difficulty <= EASY_MAX) return "easy";
    if (difficulty <= MEDIUM_MAX) return "medium";
    return "hard";
}

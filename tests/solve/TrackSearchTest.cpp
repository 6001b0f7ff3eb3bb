#include "solve/TrackSearch.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "SolverFixtures.h"
#include "solve/CandidateTracks.h"

namespace {

// Plays `slides` on the board's own grid: each must be legal, no layout before the last may complete a
// track, and the last must complete one.
testing::AssertionResult CompletesATrack(const TileList& tiles, const std::vector<Slide>& slides) {
    BoardGrid grid(5, DeepCopy(tiles));
    for (size_t i = 0; i < slides.size(); ++i) {
        if (grid.PathIsGood()) return testing::AssertionFailure() << "track complete before slide " << i;
        if (!CanSlide(grid, slides[i].index, slides[i].direction))
            return testing::AssertionFailure() << "slide " << i << " is illegal";
        ApplySlide(grid, slides[i].index, SlideTarget(grid, slides[i].index, slides[i].direction));
    }
    if (!grid.PathIsGood()) return testing::AssertionFailure() << "no track after the slides";
    return testing::AssertionSuccess();
}

// Storing only the layouts as near the goal as the one taken changes how far a limit goes, never the
// answer: the same verdict and as few slides, with fewer layouts stored.
TEST(TrackSearch, PartialExpansionFindsAsFewSlidesStoringFewerLayouts) {
    std::mt19937 random(77);
    int found = 0, exhausted = 0;
    size_t fullStates = 0, partialStates = 0;
    for (int i = 0; i < 300; ++i) {
        const TileList tiles = RandomScrambledStep(random, 2 + i % 2, 6 + i % 10);
        const std::optional<SlideBoard> board = SlideBoard::FromTiles(tiles, 5);
        if (!board || board->IsSolved(board->initialState())) continue;
        const CandidateTracks candidates = EnumerateCandidateTracks(*board, 10'000);
        // Every other candidate as the targets, so that some boards have none within reach.
        std::vector<const CandidateTrack*> targets;
        for (size_t t = i % 2; t < candidates.tracks.size(); t += 2)
            targets.push_back(&candidates.tracks[t]);
        if (targets.empty()) continue;
        const TrackSearchResult full = SearchForTracks(*board, targets, 20'000);
        if (full.status == TrackSearchResult::Status::LIMIT) continue;  // too large to compare quickly
        const TrackSearchResult partial = SearchForTracks(*board, targets, 20'000, Expansion::PARTIAL);
        SCOPED_TRACE("board " + std::to_string(i));
        ASSERT_EQ(partial.status, full.status);
        EXPECT_LE(partial.states, full.states);
        fullStates += full.states;
        partialStates += partial.states;
        if (full.status == TrackSearchResult::Status::EXHAUSTED) {
            ++exhausted;
            continue;
        }
        ++found;
        EXPECT_EQ(partial.slides.size(), full.slides.size());
        EXPECT_TRUE(CompletesATrack(tiles, partial.slides));
    }
    EXPECT_GT(found, 100);
    EXPECT_GT(exhausted, 5);
    EXPECT_LT(partialStates, fullStates);
}

TEST(TrackSearch, PartialExpansionStopsAtTheStateLimit) {
    // Entry 12's first step: its nearest track is 22 slides away.
    const TileList tiles =
        Step({"W W W IN W", "E F F E F", "C0 C270 E V:x5 F", "C90 C180 V* F F", "E F F F E", "W W W OUT W"});
    const std::optional<SlideBoard> board = SlideBoard::FromTiles(tiles, 5);
    ASSERT_TRUE(board);
    const CandidateTracks candidates = EnumerateCandidateTracks(*board, 10'000);
    std::vector<const CandidateTrack*> targets;
    for (const CandidateTrack& track : candidates.tracks)
        targets.push_back(&track);
    const TrackSearchResult stopped = SearchForTracks(*board, targets, 1'000, Expansion::PARTIAL);
    EXPECT_EQ(stopped.status, TrackSearchResult::Status::LIMIT);
    EXPECT_LE(stopped.states, 1'000u);
    EXPECT_TRUE(stopped.slides.empty());
}

}  // namespace

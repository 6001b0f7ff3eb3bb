/*
 * Compares generated candidates by their text form, then judges each one's rejection reason and
 * rating by solving the same level again and walking its quickest tracks through the doors. The
 * last test covers mirroring and the key that a puzzle shares with its mirror image. The tests
 * keep no state between them: each calls the generator or the catalogue directly with fixed seeds
 * and indices, so a failure repeats on every run.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "autoplay/LevelGenerator.h"
#include "levels/LevelCatalogue.h"
#include "levels/LevelFile.h"
#include "levels/LevelNotation.h"
#include "solve/LevelSolver.h"
#include "solve/SlideBoard.h"

namespace {

TEST(LevelGenerator, TheSameSeedAndIndexGiveTheSameLevel) {
    const GeneratorOptions options;
    for (uint64_t index = 0; index < 8; ++index) {
        const GeneratedCandidate a = GenerateCandidate(7, index, options);
        const GeneratedCandidate b = GenerateCandidate(7, index, options);
        ASSERT_EQ(a.level.has_value(), b.level.has_value());
        EXPECT_EQ(a.rejected, b.rejected);
        if (a.level) {
            EXPECT_EQ(LevelFile::Format({*a.level}), LevelFile::Format({*b.level}));
        }
    }
    // Both candidates must hold a level, since the optionals are dereferenced in the comparison
    // below.
    const GeneratedCandidate other = GenerateCandidate(8, 0, options);
    const GeneratedCandidate first = GenerateCandidate(7, 0, options);
    ASSERT_TRUE(other.level && first.level);
    EXPECT_NE(LevelFile::Format({*other.level}), LevelFile::Format({*first.level}));
}

// Every reason for setting a level aside is checked against the plain solver, which the rating does not
// use; the levels kept are checked the same way.
TEST(LevelGenerator, ALevelSetAsideIsSetAsideForTheReasonGiven) {
    GeneratorOptions options;
    options.maxSteps = 2;
    std::map<std::string, int> reasons;
    int kept = 0;
    for (uint64_t index = 0; index < 60; ++index) {
        const GeneratedCandidate c = GenerateCandidate(3, index, options);
        if (!c.level) continue;
        const DataLevel& level = *c.level;
        ++reasons[c.rejected];
        // These three reasons are counted but not solved again, so the checks below say nothing
        // about them.
        if (c.rejected == "not proven" || c.rejected == "too many balls" || c.rejected == "too few balls")
            continue;
        const LevelAnswer answer = SolveLevel(level);
        ASSERT_TRUE(answer.proven) << c.rejected << "\n" << LevelFile::Format({level});
        // True as soon as one step's board is already solved in its initial state; a single such
        // step is enough for that reason, and the other reasons checked here must have none.
        bool dealt = false;
        for (const TileList& step : level.tilesSteps) {
            const auto board = SlideBoard::FromTiles(step, level.countColumn);
            ASSERT_TRUE(board);
            dealt = dealt || board->IsSolved(board->initialState());
        }
        if (c.rejected == "a step complete as dealt") {
            EXPECT_TRUE(dealt) << LevelFile::Format({level});
            continue;
        }
        EXPECT_FALSE(dealt) << c.rejected << "\n" << LevelFile::Format({level});
        // The best tracks light three stars: the required count is 30 % of their balls, or less.
        EXPECT_EQ(answer.stars, 3) << c.rejected << "\n" << LevelFile::Format({level});
        // With 10 balls required, for example, the best tracks must deliver at least 30.
        EXPECT_GE(answer.bestBalls, 3 * level.countBallsRequired);
        EXPECT_EQ(answer.bestBalls, c.rating.bestBalls);
        // A decoy: the first step's quickest track, or the second's, falls short of the best.
        int32_t quickest = level.countStartBalls;
        // The count is carried from step to step: what leaves one step's quickest track enters the
        // next, and a step without such a track sets it to 0.
        for (const StepAnswer& step : answer.steps)
            quickest = step.fewest ? CountBallsThroughDoors(quickest, step.fewest->doors) : 0;
        if (c.rejected.empty()) {
            ++kept;
            EXPECT_GE(c.rating.decoys, 1);
            EXPECT_LT(c.rating.quickestStars, 3);
            // An upper bound, not an equality: the rating may give the quickest tracks fewer stars
            // than this walk does, but not more.
            EXPECT_LE(c.rating.quickestStars, StarsForBalls(quickest, level.countBallsRequired));
        } else if (c.rejected == "no decoy") {
            EXPECT_EQ(c.rating.decoys, 0);
        } else {
            EXPECT_EQ(c.rejected, "the quickest track lights three stars");
            EXPECT_EQ(StarsForBalls(quickest, level.countBallsRequired), 3) << LevelFile::Format({level});
        }
    }
    // Without these counts the loop could pass without having reached the branches above. A reason
    // that never came up reads as 0 from the map and fails here.
    EXPECT_GT(kept, 0);
    EXPECT_GT(reasons["a step complete as dealt"], 0);
    EXPECT_GT(reasons["no decoy"] + reasons["the quickest track lights three stars"], 0);
}

TEST(LevelGenerator, APuzzleAndItsMirrorImageShareTheirKey) {
    const DataLevel entry = LevelCatalogue::Build(3);
    const DataLevel mirrored = MirrorLevel(entry);
    // The mirrored text is pinned literally, because the key and round-trip checks below would
    // also hold for a MirrorLevel that returned its input.
    EXPECT_EQ(FormatStep(mirrored.tilesSteps[0], 5)[1], "F C90* C270 F E");
    EXPECT_NE(PuzzleKey(entry), PuzzleKey(LevelCatalogue::Build(4)));
    EXPECT_EQ(PuzzleKey(entry), PuzzleKey(mirrored));
    // Mirrored twice, a level is itself again.
    EXPECT_EQ(LevelFile::Format({MirrorLevel(mirrored)}), LevelFile::Format({entry}));
    // A set drops equal keys, so its size reaches COUNT only if no two catalogue levels share one.
    std::set<std::string> keys;
    for (int index = 0; index < LevelCatalogue::COUNT; ++index)
        keys.insert(PuzzleKey(LevelCatalogue::Build(index)));
    EXPECT_EQ(keys.size(), static_cast<size_t>(LevelCatalogue::COUNT));
}

}  // namespace

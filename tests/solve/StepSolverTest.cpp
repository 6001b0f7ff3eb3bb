#include <gtest/gtest.h>

#include <random>

#include "SolverFixtures.h"
#include "solve/StepSolver.h"

namespace {

struct Expected {
    Verdict solvable;
    int fewest;  // -1: no solution
    int bestSlides;
    int32_t bestBalls;
};

void ExpectAnswer(const StepAnswer& answer, const Expected& expected) {
    EXPECT_EQ(answer.solvable, expected.solvable);
    ASSERT_EQ(answer.fewest.has_value(), expected.fewest >= 0);
    if (expected.fewest < 0) return;
    EXPECT_EQ(answer.fewest->slides.size(), static_cast<size_t>(expected.fewest));
    ASSERT_TRUE(answer.best);
    EXPECT_EQ(answer.best->slides.size(), static_cast<size_t>(expected.bestSlides));
    EXPECT_EQ(answer.best->balls, expected.bestBalls);
    EXPECT_TRUE(answer.fewestProven);
    EXPECT_TRUE(answer.bestProven);
}

struct Case {
    const char* name;
    std::vector<std::string_view> rows;
    Expected expected;
};

// Small boards with a known answer, solved by both searches; every solution is played out on the grid.
TEST(StepSolver, SmallBoardsWithKnownAnswers) {
    const int32_t arriving = 10;
    const Case cases[] = {
        {"the door further away is worth the extra slide",
         {"W W IN W W", "V:x3 E E V E", "W W OUT W W"},
         {Verdict::YES, 1, 2, 30}},
        {"the multiplying line can only arrive behind the plain one, which starts the roll first",
         {"W W IN W W", "V:x5 V E E E", "W W OUT W W"},
         {Verdict::YES, 1, 1, 10}},
        {"the multiplying line is walled in by the tiles in its row",
         {"W W W IN W", "V:x5 H V E E", "W W W OUT W"},
         {Verdict::YES, 1, 1, 10}},
        {"a subtraction door is avoided when a longer way exists",
         {"W IN W W W", "V:-4 E E V E", "W OUT W W W"},
         {Verdict::YES, 1, 2, 10}},
        {"a line that can never reach its cell",
         {"W W IN W W", "V H H H E", "W W OUT W W"},
         {Verdict::NO, -1, 0, 0}},
        {"no piece fits below the entry",
         {"W W IN W W", "H E H E F", "W W OUT W W"},
         {Verdict::NO, -1, 0, 0}},
        {"complete before any slide",
         {"W IN W W W", "E V:x2 E E E", "W OUT W W W"},
         {Verdict::YES, 0, 0, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TileList tiles = Step(c.rows);
        const StepAnswer answer = SolveStep(tiles, 5, arriving);
        ExpectAnswer(answer, c.expected);
        ExpectAnswer(SolveStepByBreadthFirst(tiles, 5, arriving, 100'000), c.expected);
        if (answer.fewest) {
            EXPECT_TRUE(PlaysOut(tiles, 5, *answer.fewest, arriving));
        }
        if (answer.best) {
            EXPECT_TRUE(PlaysOut(tiles, 5, *answer.best, arriving));
        }
    }
}

// The goal-directed solver gives the reference search's figures on random small boards: boards scrambled
// from a complete track by a few slides (mostly solvable) and boards of random cells (mostly not).
TEST(StepSolver, AgreesWithTheBreadthFirstReferenceOnRandomBoards) {
    std::mt19937 random(2024);
    int solvable = 0, unsolvable = 0, richer = 0;
    for (int i = 0; i < 400; ++i) {
        const bool scrambled = i % 4 != 0;
        const TileList tiles = scrambled ? RandomScrambledStep(random, 2 + i % 2, 4 + i % 6)
                                         : StepFromRows(RandomStepRows(random, 2));
        const int32_t arriving = 1 + static_cast<int32_t>(random() % 12);
        const StepAnswer reference = SolveStepByBreadthFirst(tiles, 5, arriving, 4'000);
        if (!reference.bestProven && reference.solvable != Verdict::NO)
            continue;  // too large for the reference
        std::string board;
        for (const std::string& row : FormatStep(tiles, 5))
            board += row + " / ";
        SCOPED_TRACE(board + "arriving " + std::to_string(arriving));
        const StepAnswer answer = SolveStep(tiles, 5, arriving);
        ASSERT_EQ(answer.solvable, reference.solvable);
        if (reference.solvable != Verdict::YES) {
            ++unsolvable;
            continue;
        }
        ++solvable;
        ASSERT_TRUE(answer.fewest && answer.best);
        if (answer.best->balls > answer.fewest->balls) ++richer;
        EXPECT_EQ(answer.fewest->slides.size(), reference.fewest->slides.size());
        EXPECT_EQ(answer.best->balls, reference.best->balls);
        EXPECT_EQ(answer.best->slides.size(), reference.best->slides.size());
        EXPECT_TRUE(answer.fewestProven && answer.bestProven);
        EXPECT_TRUE(PlaysOut(tiles, 5, *answer.fewest, arriving));
        EXPECT_TRUE(PlaysOut(tiles, 5, *answer.best, arriving));
    }
    // The generators must give the comparison something to bite on.
    // The generators must give the comparison something to bite on, including boards whose nearest
    // solution is not the one with the most balls.
    EXPECT_GT(solvable, 150);
    EXPECT_GT(unsolvable, 40);
    EXPECT_GE(richer, 3);
}

TEST(StepSolver, AStateLimitGivesANotProvenAnswerInsteadOfSearchingOn) {
    // Entry 12's first step: the nearest solution is 22 slides away.
    const TileList tiles =
        Step({"W W W IN W", "E F F E F", "C0 C270 E V:x5 F", "C90 C180 V* F F", "E F F F E", "W W W OUT W"});
    SolverOptions options;
    options.stateLimit = 500;
    const StepAnswer answer = SolveStep(tiles, 5, 10, options);
    EXPECT_EQ(answer.solvable, Verdict::NOT_PROVEN);
    EXPECT_FALSE(answer.fewest);
    EXPECT_FALSE(answer.bestProven);
    EXPECT_LE(answer.states, 3 * options.stateLimit);

    const StepAnswer reference = SolveStepByBreadthFirst(tiles, 5, 10, 500);
    EXPECT_EQ(reference.solvable, Verdict::NOT_PROVEN);
    EXPECT_FALSE(reference.bestProven);
}

}  // namespace

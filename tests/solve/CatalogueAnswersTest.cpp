/*
 * Solves catalogue entries and compares the answers with a table of expected results, step by
 * step: slide counts, the doors on the best track, balls and stars. Each best track is then
 * replayed by PlaysOut from the balls that arrive at its step. A second test follows the ball
 * count from one step to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SolverFixtures.h"
#include "levels/LevelCatalogue.h"
#include "solve/LevelSolver.h"

namespace {

struct ExpectedStep {
    int fewest;
    // Slides of the best track, which can be longer than the nearest one: the first step of entry
    // 2 has 2 here against a fewest of 1.
    int bestSlides;
    // Listed in the order the balls meet them, which matters: from 10 balls, -2, x12, -20 gives
    // 76, while x12 first would give 98.
    std::vector<std::string> bestDoors;
    int32_t bestBalls;
};

struct ExpectedLevel {
    int index;
    std::vector<ExpectedStep> steps;
    int32_t bestBalls;
    int stars;
};

// What the solver proves for the entries whose searches are small enough for a sanitizer build (entries 10
// and 12 store some hundred thousand layouts per step; the whole catalogue is `rollway levels`). Every best
// solution is also played out on the board's own grid.
TEST(CatalogueAnswers, TheSolverProvesTheBestOfTheFirstEntries) {
    // Entry 5 reads: 25 balls arrive, x7 and -22 leave 153, and x4 makes that 612, which is also
    // the level's total.
    const ExpectedLevel levels[] = {
        {0, {{1, 1, {"x2"}, 30}}, 30, 3},
        {1, {{1, 1, {"x8"}, 72}, {1, 1, {"x5"}, 360}}, 360, 3},
        {2, {{1, 2, {"x10"}, 20}, {1, 3, {"x3"}, 60}}, 60, 3},
        {3, {{4, 4, {"x5", "x3"}, 75}, {1, 5, {"x3"}, 225}}, 225, 3},
        {4, {{1, 6, {"x5"}, 50}, {5, 5, {"x2", "x5"}, 500}}, 500, 3},
        {5, {{3, 5, {"x7", "-22"}, 153}, {4, 7, {"x4"}, 612}}, 612, 3},
        {6, {{9, 9, {"x7", "-50"}, 20}, {4, 14, {"x7", "-15"}, 125}}, 125, 3},
        {7, {{7, 7, {"x3", "-25"}, 65}, {6, 6, {"x3"}, 195}}, 195, 3},
        {8, {{13, 13, {"x5"}, 50}, {8, 10, {"x8", "-45"}, 355}}, 355, 3},
        {9, {{2, 10, {"-2", "x12", "-20"}, 76}, {5, 18, {"x3", "-76", "-75"}, 77}}, 77, 3},
        {11, {{11, 12, {"x4", "-15"}, 105}, {1, 6, {"x5"}, 525}}, 525, 3},
    };
    for (const ExpectedLevel& expected : levels) {
        SCOPED_TRACE("entry " + std::to_string(expected.index));
        const DataLevel level = LevelCatalogue::Build(expected.index);
        const LevelAnswer answer = SolveLevel(level);
        EXPECT_TRUE(answer.proven);
        EXPECT_EQ(answer.bestBalls, expected.bestBalls);
        EXPECT_EQ(answer.stars, expected.stars);
        // A mismatch has to end the test here, as the loop indexes both lists with the same s.
        ASSERT_EQ(answer.steps.size(), expected.steps.size());
        for (size_t s = 0; s < expected.steps.size(); ++s) {
            SCOPED_TRACE("step " + std::to_string(s));
            const StepAnswer& step = answer.steps[s];
            ASSERT_EQ(step.solvable, Verdict::YES);
            // Both are dereferenced below, so a missing one ends the test.
            ASSERT_TRUE(step.fewest && step.best);
            EXPECT_EQ(step.fewest->slides.size(), static_cast<size_t>(expected.steps[s].fewest));
            EXPECT_EQ(step.best->slides.size(), static_cast<size_t>(expected.steps[s].bestSlides));
            std::vector<std::string> doors;
            for (const DoorSpec& door : step.best->doors)
                doors.push_back(DoorLabel(door));
            EXPECT_EQ(doors, expected.steps[s].bestDoors);
            EXPECT_EQ(step.best->balls, expected.steps[s].bestBalls);
            EXPECT_TRUE(
                PlaysOut(level.tilesSteps[s], level.countColumn, *step.best, answer.arrivingBalls[s]));
        }
    }
}

// Each step starts from the balls the step above passes on.
TEST(CatalogueAnswers, StepsChainTheBallCount) {
    // Entry 5 has two steps, and its row in the table above gives 153 as the first step's best, so
    // that many arrive at the second.
    const LevelAnswer answer = SolveLevel(LevelCatalogue::Build(5));
    ASSERT_EQ(answer.arrivingBalls.size(), 2u);
    EXPECT_EQ(answer.arrivingBalls[0], 25);
    EXPECT_EQ(answer.arrivingBalls[1], answer.steps[0].best->balls);
}

}  // namespace

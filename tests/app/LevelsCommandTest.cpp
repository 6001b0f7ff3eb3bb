/*
 * Runs the levels command in its JSON, table and --show forms and checks the figures against the
 * built-in catalogue. The solver's answers are not taken on trust: its moves are replayed on
 * boards built here from the same catalogue, under the board's own slide rule. Runs that solve use
 * a low state limit, so exact results are asked only of the first entry. The other entries are
 * checked for shape, and for moves that work wherever moves are given. Changing the catalogue
 * means updating the expected counts, grids and figures.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "board/BoardGrid.h"
#include "board/SlideRule.h"
#include "levels/LevelCatalogue.h"
#include "solve/SlideText.h"
#include "support/RunProgram.h"

namespace {

// A low state limit keeps the sanitizer build quick; entry 0 is solved and proven well within it.
constexpr const char* kQuick = " --state-limit 3000";

// Pins the JSON form: keys that must be present for each entry and step, then exact values for a
// few entries. Later entries may stop at the state limit, so for the solver's figures only the
// keys are asked for.
TEST(LevelsCommand, JsonHasOneObjectPerEntryWithTheFigures) {
    const ProgramRun run = RunRollway(std::string("levels --json") + kQuick, false);
    ASSERT_EQ(run.exitCode, 0);
    const nlohmann::json entries = nlohmann::json::parse(run.output);
    ASSERT_TRUE(entries.is_array());
    ASSERT_EQ(entries.size(), 13u);
    for (size_t i = 0; i < entries.size(); ++i) {
        const nlohmann::json& entry = entries[i];
        // Matching index to position keeps the entries in catalogue order, which the replay test
        // relies on when it builds level i for entry i.
        EXPECT_EQ(entry.at("index"), i);
        for (const char* key : {"theme", "startBalls", "requiredBalls", "steps", "bestBalls", "stars"})
            EXPECT_TRUE(entry.contains(key)) << key;
        // The first entry has a single step and the other twelve have two.
        EXPECT_EQ(entry.at("steps").size(), i == 0 ? 1u : 2u);
        for (const nlohmann::json& step : entry.at("steps")) {
            for (const char* key : {"rows", "solvable", "fewestSlides", "bestDoors", "bestBalls"})
                EXPECT_TRUE(step.contains(key)) << key;
        }
    }
    const nlohmann::json& first = entries[0];
    EXPECT_EQ(first.at("theme"), "CLASSIC");
    EXPECT_EQ(first.at("startBalls"), 15);
    EXPECT_EQ(first.at("requiredBalls"), 10);
    EXPECT_EQ(first.at("bestBalls"), 30);
    EXPECT_EQ(first.at("stars"), 3);
    const nlohmann::json& step = first.at("steps")[0];
    EXPECT_EQ(step.at("rows"), 4);
    EXPECT_EQ(step.at("solvable"), true);
    EXPECT_EQ(step.at("fewestSlides"), 1);
    // The best track passes one x2 door, so the 15 start balls become 30.
    EXPECT_EQ(step.at("bestDoors"), nlohmann::json::array({"x2"}));
    EXPECT_EQ(step.at("bestBalls"), 30);
    EXPECT_EQ(entries[9].at("theme"), "POPCORN");
    EXPECT_EQ(entries[1].at("steps")[1].at("rows"), 5);
}

// Replays [tile index, direction] pairs on a step with the board's own slide rule: each must be a slide a
// player can make, and only the last may complete the track.
testing::AssertionResult Replays(const TileList& tiles, int32_t countColumn, const nlohmann::json& moves) {
    BoardGrid grid(countColumn, tiles);
    for (size_t i = 0; i < moves.size(); ++i) {
        // Tested before each move, so a list that goes on after the track is complete fails. A
        // single move that completes it passes, because the test comes before the slide.
        if (grid.PathIsGood()) return testing::AssertionFailure() << "track complete before move " << i;
        const int32_t index = moves[i].at(0).get<int32_t>();
        const auto direction = DirectionFromName(moves[i].at(1).get<std::string>());
        if (!direction) return testing::AssertionFailure() << "move " << i << " has no direction";
        // The legality check has to come before SlideTarget and ApplySlide, which are then only
        // asked about a slide the rule allows.
        if (!CanSlide(grid, index, *direction))
            return testing::AssertionFailure() << "move " << i << " from cell " << index << " is illegal";
        ApplySlide(grid, index, SlideTarget(grid, index, *direction));
    }
    // With an empty move list the loop does nothing, and this passes only if the board starts with
    // its track complete.
    if (!grid.PathIsGood()) return testing::AssertionFailure() << "track not complete after the moves";
    return testing::AssertionSuccess();
}

// Two lists are replayed for each step, the one with the fewest slides and the one to the best
// track. Each starts from a fresh board, because Replays builds its own grid.
TEST(LevelsCommand, JsonMovesReplayOnTheCatalogueBoards) {
    const ProgramRun run = RunRollway(std::string("levels --json") + kQuick, false);
    ASSERT_EQ(run.exitCode, 0);
    const nlohmann::json entries = nlohmann::json::parse(run.output);
    ASSERT_EQ(entries.size(), 13u);
    EXPECT_EQ(entries[0].at("steps")[0].at("bestMoves"), nlohmann::json::parse(R"([[13, "LEFT"]])"));
    for (size_t i = 0; i < entries.size(); ++i) {
        const DataLevel level = LevelCatalogue::Build(static_cast<int>(i));
        const nlohmann::json& steps = entries[i].at("steps");
        for (size_t s = 0; s < steps.size(); ++s) {
            SCOPED_TRACE("entry " + std::to_string(i) + " step " + std::to_string(s));
            for (const char* key : {"fewestMoves", "bestMoves"}) {
                const nlohmann::json& moves = steps[s].at(key);
                // Each list has its own count: bestMoves goes with bestSlides and fewestMoves with
                // fewestSlides.
                const nlohmann::json& count =
                    steps[s].at(std::string(key) == "bestMoves" ? "bestSlides" : "fewestSlides");
                // Null moves mean that there is no solution to show, so the count must be null as
                // well. A number beside null moves would be a contradiction.
                if (moves.is_null()) {
                    EXPECT_TRUE(count.is_null()) << key;
                    continue;
                }
                EXPECT_EQ(moves.size(), count.get<size_t>()) << key;
                EXPECT_TRUE(Replays(level.tilesSteps[s], level.countColumn, moves)) << key;
            }
        }
    }
}

// The spacing is part of what is checked: the header must open the output, and the first entry's
// line must match to its newline. A change of column width needs both texts updated.
TEST(LevelsCommand, TableHasAHeaderAndALinePerStep) {
    const ProgramRun run = RunRollway(std::string("levels") + kQuick, false);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(
        run.output.rfind("Entry  Theme    Start  Required  Step  Rows  Solvable  Fewest  Best doors", 0), 0u);
    EXPECT_NE(
        run.output.find("    0  CLASSIC     15        10     1     4  yes            1  x2                 30"
                        "       1     30      3\n"),
        std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Solved in "), std::string::npos);
}

// The whole output is compared, so padding and line ends count too. Entry 10 is saved level 11,
// since saved levels count from 1, and it comes back every 13 levels: 11, 24, 37.
TEST(LevelsCommand, ShowPrintsAnEntrysGridsSideBySide) {
    const ProgramRun run = RunRollway("levels --show 10", false);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output,
              "Entry 10 (saved levels 11, 24, 37, ...): POPCORN, 10 start balls, 100 required\n"
              "\n"
              "Row  Step 1                Step 2\n"
              "0    W W IN W W            W IN W W W\n"
              "1    E V:-20 E F F         F V F F F\n"
              "2    F C0:x12 C180* E F*   F V:-60 C90 C270:x3 E\n"
              "3    F C90* C270 F F       E V*:-50 F E E\n"
              "4    E V E E E             V E C90 E C270\n"
              "5    W W OUT W W           W OUT W OUT W\n");
}

// With 13 entries the last index is 12, so 13 is the first one outside. The other cases are a
// negative index, --show combined with --json, and a state limit of zero.
TEST(LevelsCommand, AnEntryOutsideTheCatalogueIsMisuse) {
    for (const char* args :
         {"levels --show 13", "levels --show -1", "levels --show 2 --json", "levels --state-limit 0"}) {
        const ProgramRun run = RunRollway(args);
        EXPECT_EQ(run.exitCode, 2) << args;
        EXPECT_EQ(run.output.rfind("rollway: ", 0), 0u) << run.output;
        // When there is no newline, find returns npos, which is far above 100, so this asks for a
        // line end as well as a short line.
        EXPECT_LT(run.output.find('\n'), 100u) << "a short error line: " << run.output;
    }
}

}  // namespace

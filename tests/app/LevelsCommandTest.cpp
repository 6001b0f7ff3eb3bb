#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/RunProgram.h"

namespace {

// A low state limit keeps the sanitizer build quick; entry 0 is solved and proven well within it.
constexpr const char* kQuick = " --state-limit 3000";

TEST(LevelsCommand, JsonHasOneObjectPerEntryWithTheFigures) {
    const ProgramRun run = RunRollway(std::string("levels --json") + kQuick, false);
    ASSERT_EQ(run.exitCode, 0);
    const nlohmann::json entries = nlohmann::json::parse(run.output);
    ASSERT_TRUE(entries.is_array());
    ASSERT_EQ(entries.size(), 13u);
    for (size_t i = 0; i < entries.size(); ++i) {
        const nlohmann::json& entry = entries[i];
        EXPECT_EQ(entry.at("index"), i);
        for (const char* key : {"theme", "startBalls", "requiredBalls", "steps", "bestBalls", "stars"})
            EXPECT_TRUE(entry.contains(key)) << key;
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
    EXPECT_EQ(step.at("bestDoors"), nlohmann::json::array({"x2"}));
    EXPECT_EQ(step.at("bestBalls"), 30);
    EXPECT_EQ(entries[9].at("theme"), "POPCORN");
    EXPECT_EQ(entries[1].at("steps")[1].at("rows"), 5);
}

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

TEST(LevelsCommand, AnEntryOutsideTheCatalogueIsMisuse) {
    for (const char* args :
         {"levels --show 13", "levels --show -1", "levels --show 2 --json", "levels --state-limit 0"}) {
        const ProgramRun run = RunRollway(args);
        EXPECT_EQ(run.exitCode, 2) << args;
        EXPECT_EQ(run.output.rfind("rollway: ", 0), 0u) << run.output;
    }
}

}  // namespace

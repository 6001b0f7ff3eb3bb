/*
 * Runs the hint command and the hint-driven simulation as programs and checks their exit codes and
 * answers. A table covers the plain-text answers and the refusals, and a JSON test feeds the first
 * hint back through --moves to see that the next answer starts from the changed board. The last
 * test plays a level from a scrambled start to its end on hints alone. Code 0 goes with an answer,
 * even when the level is complete already, and code 2 with input that is refused.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/RunProgram.h"

namespace {

bool Says(const ProgramRun& run, const std::string& text) {
    return run.output.find(text) != std::string::npos;
}

// Moves are checked in order against the board they have made so far. In '13:LEFT,7:UP' the first
// slide completes level 1's only step, so the second is refused for coming too late, not for being
// illegal.
TEST(HintCommand, TellsTheNextSlideTheSlidesLeftOrWhyThereIsNone) {
    struct Case {
        const char* args;
        int exitCode;
        const char* says;
    } cases[] = {
        {"hint --level 1", 0, "slide 13 LEFT\n1 slide left to 3 stars (1 on this step), 30 balls"},
        {"hint --level 14", 0, "slide 13 LEFT"},  // the catalogue repeats
        {"hint --level 7", 0, "23 slides left to 3 stars (9 on this step), 125 balls"},
        {"hint --level 1 --moves 13:LEFT", 0, "the level is complete already (30 balls, 3 stars)"},
        {"hint --level 1 --moves '13:UP'", 2, "slide 1 (13:UP) is not a legal slide on step 1"},
        {"hint --level 1 --moves '13:LEFT,7:UP'", 2, "slide 2 (7:UP) comes after the level's last track"},
        {"hint --level 1 --moves '999:LEFT'", 2, "not a legal slide"},
        {"hint --level 1 --moves 'left'", 2, "'left' is not a slide such as 13:LEFT"},
        {"hint --level 0", 2, "--level: Value 0 not in range"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = RunRollway(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args << "\n" << run.output;
        EXPECT_TRUE(Says(run, c.says)) << c.args << "\n" << run.output;
    }
}

TEST(HintCommand, AnswersInJsonFromTheBoardTheMovesMake) {
    // Level 7's first hint, then the one after it.
    const ProgramRun first = RunRollway("hint --level 7 --json", false);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const nlohmann::json a = nlohmann::json::parse(first.output);
    EXPECT_EQ(a.at("result"), "slide");
    // Turns the JSON pair into the form --moves reads: [13, "LEFT"] becomes 13:LEFT.
    const std::string move =
        std::to_string(a.at("next").at(0).get<int>()) + ":" + a.at("next").at(1).get<std::string>();
    const ProgramRun second = RunRollway("hint --level 7 --json --moves " + move, false);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const nlohmann::json b = nlohmann::json::parse(second.output);
    // A hint lies on a shortest way, so following it must lower the count by exactly one. The same
    // count again would mean that the move was ignored or did not help.
    EXPECT_EQ(b.at("slidesLeft").get<int>(), a.at("slidesLeft").get<int>() - 1);
    EXPECT_EQ(b.at("stars"), 3);
}

// A whole level played headless by asking the game's hint for each slide after random ones.
TEST(SimulateHints, WinsThreeStarsWithTheBallsTheDoorArithmeticGives) {
    // The fixed seed makes the six random slides the same on each run.
    const ProgramRun run = RunRollway("simulate --hints --scramble 6 --level 1 --seed 4 --json", false);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json level = nlohmann::json::parse(run.output).at("levels").at(0);
    EXPECT_EQ(level.at("result"), "won");
    EXPECT_EQ(level.at("stars"), 3);
    EXPECT_EQ(level.at("collected"), level.at("expectedBalls"));
    EXPECT_GE(level.at("hints").get<int>(), 1);

    // Refused as misuse: a scramble without hints, a negative scramble, and hints together with
    // the monkey.
    for (const char* bad : {"simulate --scramble 3 --level 1", "simulate --hints --scramble -1 --level 1",
                            "simulate --hints --monkey --level 1"}) {
        const ProgramRun refused = RunRollway(bad);
        EXPECT_EQ(refused.exitCode, 2) << bad << "\n" << refused.output;
    }
}

}  // namespace

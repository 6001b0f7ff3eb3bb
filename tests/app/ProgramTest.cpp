/*
 * Runs the built program as a child process and checks its command-line contract through exit
 * codes and captured output: 0 for success, 2 for misuse, 1 for a run that could not go ahead.
 * Each test builds an argument string, hands it to RunRollway and searches the text that comes
 * back. Tests that involve stored data point the program at a scratch folder, so what a run left
 * on disk can be checked as well.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/RunProgram.h"
#include "support/ScratchDir.h"

namespace {

TEST(Program, HelpAndVersionSucceed) {
    const ProgramRun help = RunRollway("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("Subcommands:"), std::string::npos);
    const ProgramRun version = RunRollway("--version");
    EXPECT_EQ(version.exitCode, 0);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the output begins with this text.
    EXPECT_EQ(version.output.rfind("rollway ", 0), 0u);
}

// An empty value would otherwise quietly stand for the default; a level number has one rule everywhere.
TEST(Program, EmptyValuesAndBadLevelNumbersAreMisuseInEveryCommand) {
    struct Case {
        std::string args;
        const char* said;
    };
    // Two rules share one loop: 10 empty values, then 3 commands times 6 bad level numbers, 28
    // runs in all.
    std::vector<Case> cases;
    for (const char* args :
         {"--data-dir '' prefs list", "--scene ''", "simulate --seed ''", "simulate --limit ''",
          "simulate --jobs ''", "simulate --data-dir '' --level 1", "simulate --monkey --events ''",
          "simulate --monkey --seeds ''", "screenshot --scene '' --out x.png", "bench frame --png ''"})
        cases.push_back({args, "must not be empty"});
    for (const char* command : {"screenshot --out x.png", "simulate", "bench frame"}) {
        // 0 and 2147483648 lie just outside the accepted range of 1 to 2147483647, one on each
        // side.
        for (const char* level : {"0", "-1", "-2147483648", "2147483648", "1.5", "x"})
            cases.push_back({std::string(command) + " --level " + level,
                             "a saved level number is a whole number from 1 to 2147483647"});
    }
    ScratchDir dir;
    for (const Case& c : cases) {
        const ProgramRun run = RunRollway("--data-dir '" + dir.path().string() + "' " + c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args << ": " << run.output;
        EXPECT_EQ(run.output.rfind("rollway: ", 0), 0u) << c.args << ": " << run.output;
        EXPECT_NE(run.output.find(c.said), std::string::npos) << c.args << ": " << run.output;
    }
    // The same folder served all the runs, so finding it empty shows that misuse is refused before
    // anything is stored.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(Program, MisuseIsOneErrorLineThenUsageWithExitCodeTwo) {
    // 4294967296 is 2^32, one more than a 32-bit unsigned seed can hold.
    for (const char* args :
         {"--no-such-option", "no-such-command", "--seed notanumber", "--seed -1", "--seed 4294967296"}) {
        const ProgramRun run = RunRollway(args);
        EXPECT_EQ(run.exitCode, 2) << args;
        EXPECT_EQ(run.output.rfind("rollway: ", 0), 0u) << run.output;
        EXPECT_NE(run.output.find("Usage:"), std::string::npos) << args;
    }
}

TEST(Program, WithoutADisplayPlayingSaysSoAndFails) {
    // The program is run with the display hidden from it: under a display it would open the window and
    // wait for it to be closed.
    const ScratchDir dir;
    const ProgramRun run = RunRollway("--data-dir " + dir.path().string(), true,
                                      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    // Code 1, not 2: the command line was right, but the run could not be carried out.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("no display"), std::string::npos);
}

TEST(Program, ToolsThatNeedNoStoreRunWhenTheDataFolderCannotHoldOne) {
    const ScratchDir dir;
    const std::string png = (dir / "frame.png").string();
    // The temporary stream closes at the end of this statement, so the file exists before the
    // program starts. A regular file cannot have a folder beneath it, so the data folder
    // "file/sub" cannot be made.
    std::ofstream(dir / "file") << "in the way";
    const std::string data = "--data-dir '" + (dir / "file").string() + "/sub' ";
    for (const std::string& tool :
         {std::string("notifications"),
          "screenshot --scene engine-sample --seconds 0 --size 54x96 --out " + png}) {
        const ProgramRun run = RunRollway(data + tool);
        EXPECT_EQ(run.exitCode, 0) << tool << "\n" << run.output;
        // The complaint must come first in the output, yet the exit code stays 0.
        EXPECT_EQ(run.output.rfind("rollway: cannot keep preferences", 0), 0u) << run.output;
    }
    EXPECT_TRUE(std::filesystem::exists(png));
}

}  // namespace

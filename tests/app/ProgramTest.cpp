#include <gtest/gtest.h>

#include <string>

#include "support/RunProgram.h"
#include "support/ScratchDir.h"

namespace {

TEST(Program, HelpAndVersionSucceed) {
    const ProgramRun help = RunRollway("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("Subcommands:"), std::string::npos);
    const ProgramRun version = RunRollway("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output.rfind("rollway ", 0), 0u);
}

TEST(Program, MisuseIsOneErrorLineThenUsageWithExitCodeTwo) {
    for (const char* args : {"--no-such-option", "no-such-command", "--seed notanumber"}) {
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
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("no display"), std::string::npos);
}

}  // namespace

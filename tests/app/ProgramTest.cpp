#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/RunProgram.h"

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
    const ProgramRun run = RunRollway("--data-dir /tmp/rollway-program-test");
    // Under a display (a developer's desktop) this would open the window; CI has none.
    if (getenv("DISPLAY") || getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "a display is present";
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("no display"), std::string::npos);
}

}  // namespace

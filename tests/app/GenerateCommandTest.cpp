// `rollway generate` run as a program.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunProgram.h"
#include "support/ScratchDir.h"

namespace {

// Reads the whole file in binary mode, so two files compare byte for byte with no newline
// translation. A file that cannot be opened gives empty text, so check the exit code of the run
// that writes it first.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every case carries a valid --out, so the refusal can only come from the options in the list. The
// cases cover zero, negative, non-numeric, too large, too small and unknown values.
TEST(GenerateCommand, BadOptionsAreOneLineAndExitTwo) {
    ScratchDir dir;
    const std::string out = " --out '" + (dir / "p.txt").string() + "'";
    for (const std::string& args :
         std::vector<std::string>{"--count 0 --seed 1", "--count 3 --seed=-1", "--count 3 --seed x",
                                  "--count 3 --seed 1 --steps 9", "--count 3 --seed 1 --columns 2",
                                  "--count 3 --seed 1 --difficulty brutal",
                                  "--count 3 --seed 1 --theme PLAID", "--count 3 --seed 1 --jobs 0"}) {
        const ProgramRun run = RunRollway("generate " + args + out);
        EXPECT_EQ(run.exitCode, 2) << args;
        // Exactly one newline means one error line, with no usage text after it.
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << args << ": " << run.output;
        EXPECT_EQ(run.output.rfind("rollway: ", 0), 0u) << run.output;
    }
}

// The same seed and options write the same file byte for byte, whatever the jobs; the file reads back as
// levels whose every level the tools prove.
TEST(GenerateCommand, TheSameSeedWritesTheSameFileForAnyJobs) {
    ScratchDir dir;
    const std::string one = (dir / "one.txt").string(), three = (dir / "three.txt").string();
    // The two runs differ only in --jobs and the output path, so a difference between the files
    // would come from how work is shared among jobs.
    const ProgramRun a = RunRollway("generate --count 1 --steps 1 --seed 11 --jobs 1 --out '" + one + "'");
    ASSERT_EQ(a.exitCode, 0) << a.output;
    const ProgramRun b = RunRollway("generate --count 1 --steps 1 --seed 11 --jobs 3 --out '" + three + "'");
    ASSERT_EQ(b.exitCode, 0) << b.output;
    EXPECT_EQ(Slurp(one), Slurp(three));
    EXPECT_NE(a.output.find("1 level kept of"), std::string::npos) << a.output;
    const ProgramRun levels = RunRollway("levels --file '" + one + "'");
    EXPECT_EQ(levels.exitCode, 0) << levels.output;
}

}  // namespace

// The program over a data folder that is read-only or on a full disk: what was saved is still read, and a
// change says why it was not kept, in the user's words, with exit code 1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/RunProgram.h"
#include "support/ScratchDir.h"

namespace {

// How the data folder is made unable to keep anything, seen only by the program run (a mount namespace of
// its own). In both, the store already holds CurrentLevel 9.
enum class Trouble { READ_ONLY, FULL_DISK };

struct Case {
    const char* name;
    Trouble trouble;
    const char* args;  // after --data-dir DIR
    int exitCode;
    std::vector<const char*> said;  // each a part of the output
    friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
};

bool CanMountPrivately() {
    return std::system("unshare -m true >/dev/null 2>&1") == 0;
}

// A shell launcher that sets up the trouble over `dir`, then runs the program ("$0") with its arguments.
std::string Launcher(Trouble trouble, const std::string& dir) {
    const std::string saveLevel = "\"$0\" --data-dir " + dir + " prefs set CurrentLevel 9 >/dev/null";
    const std::string setUp =
        trouble == Trouble::READ_ONLY
            ? saveLevel + " && mount --bind " + dir + " " + dir + " && mount -o remount,bind,ro " + dir
            : "mount -t tmpfs -o size=512k tmpfs " + dir + " && " + saveLevel +
                  " && { head -c 64M /dev/zero > " + dir + "/fill 2>/dev/null; true; }";
    return "unshare -m sh -c '" + setUp + " && exec \"$0\" \"$@\"'";
}

class DataFolderThatCannotKeep : public testing::TestWithParam<Case> {};

TEST_P(DataFolderThatCannotKeep, ReadsWhatWasSavedAndSaysWhyAChangeIsNotKept) {
    if (!CanMountPrivately()) GTEST_SKIP() << "needs mounts of its own (unshare -m, as root)";
    const Case& c = GetParam();
    ScratchDir scratch;
    const std::string dir = (scratch / "data").string();
    std::filesystem::create_directories(dir);
    const ProgramRun run = RunRollway("--data-dir " + dir + " " + c.args, true, Launcher(c.trouble, dir));
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    for (const char* part : c.said)
        EXPECT_NE(run.output.find(part), std::string::npos) << "missing \"" << part << "\" in\n"
                                                            << run.output;
    EXPECT_EQ(run.output.find("disk I/O error"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("readonly database"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderThatCannotKeep,
    testing::Values(
        Case{"ReadOnlyList", Trouble::READ_ONLY, "prefs list", 0, {"CurrentLevel\tint\t9", "is read-only"}},
        Case{"ReadOnlyGet", Trouble::READ_ONLY, "prefs get CurrentLevel", 0, {"9\n"}},
        Case{"ReadOnlySet", Trouble::READ_ONLY, "prefs set MoneyAmount 5", 1, {"is read-only"}},
        Case{"FullDiskList",
             Trouble::FULL_DISK,
             "prefs list",
             0,
             {"CurrentLevel\tint\t9", "the disk is full"}},
        Case{"FullDiskSet", Trouble::FULL_DISK, "prefs set MoneyAmount 5", 1, {"the disk is full"}},
        Case{"ReadOnlySimulate",
             Trouble::READ_ONLY,
             "simulate --level 1",
             1,
             {"won", "the progress was not kept", "is read-only"}},
        Case{"FullDiskSimulate",
             Trouble::FULL_DISK,
             "simulate --level 1 --json",
             1,
             {"\"progressKept\": false", "the disk is full"}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace

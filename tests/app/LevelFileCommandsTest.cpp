// The tools given a level file: `levels --file`, `simulate --file`, `screenshot --file`, `rollway --file`.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/RunProgram.h"
#include "support/ScratchDir.h"

namespace {

// The catalogue's first entry, and a level whose best track brings 10 of the 500 balls it requires.
const char* kGood =
    "level theme CLASSIC start 15 required 10 columns 5\n"
    "step\n"
    "W IN W W W\n"
    "F C90 C270 F F\n"
    "F F E V:x2 F\n"
    "W W OUT W W\n";
// The track is complete as it stands, straight down the middle column, so the grid has no fault.
// Only the requirement fails: 5 balls through x2 make 10.
const char* kUnreachable =
    "level theme WOOD start 5 required 500 columns 3\n"
    "step\n"
    "W IN W\n"
    "E V:x2 E\n"
    "W OUT W\n";

// The unnamed stream is closed at the end of its statement, so the text is on disk before the path
// is handed to a program.
std::string Write(const ScratchDir& dir, const std::string& name, const std::string& text) {
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// All the tools must report the same faults at the same places. The empty name in the list is the
// program run with no command, which has to refuse the file too.
TEST(LevelFileCommands, AFaultyFileIsEveryFaultWithItsLineAndExitTwoForEveryTool) {
    ScratchDir dir;
    const std::string bad = Write(dir, "bad.txt", std::string(kGood) + "\n" + kUnreachable + "step\nW IN\n");
    const std::string unreachable = Write(dir, "far.txt", std::string(kGood) + "\n" + kUnreachable);
    const std::string png = (dir / "x.png").string();
    for (const std::string& tool : std::vector<std::string>{"levels", "simulate --all",
                                                            "screenshot --level 1 --out '" + png + "'", ""}) {
        // Points each run at the scratch folder, so that none touches the user's own saved data.
        const std::string dataDir = "--data-dir '" + dir.path().string() + "' ";
        const ProgramRun ragged = RunRollway(dataDir + tool + " --file '" + bad + "'");
        EXPECT_EQ(ragged.exitCode, 2) << tool << ragged.output;
        // The row "W IN" is 4 characters long, so column 5 is just past its end, where a third
        // code should stand.
        EXPECT_NE(ragged.output.find(bad + ":14:5: level 2: a ragged row: 2 codes"), std::string::npos)
            << tool << ragged.output;
        EXPECT_NE(ragged.output.find(bad + ":13:1: level 2: the step has no exit"), std::string::npos)
            << tool << ragged.output;
        const ProgramRun far = RunRollway(dataDir + tool + " --file '" + unreachable + "'");
        EXPECT_EQ(far.exitCode, 2) << tool << far.output;
        EXPECT_NE(far.output.find(unreachable + ":8:35: level 2: no track brings the 500 balls required"),
                  std::string::npos)
            << tool << far.output;
    }
    EXPECT_FALSE(std::filesystem::exists(png)) << "nothing is played from a file that did not read cleanly";
}

TEST(LevelFileCommands, LevelsRatesAFilesLevelsAndSimulateWinsThem) {
    ScratchDir dir;
    const std::string file = Write(dir, "one.txt", kGood);
    const ProgramRun levels = RunRollway("levels --json --file '" + file + "'", false);
    ASSERT_EQ(levels.exitCode, 0) << levels.output;
    const nlohmann::json rated = nlohmann::json::parse(levels.output);
    ASSERT_EQ(rated.size(), 1u);
    // Levels of a file are numbered from 1 and carry the line they start on, whereas the catalogue
    // listing gives an index from 0.
    EXPECT_EQ(rated[0]["level"], 1);
    EXPECT_EQ(rated[0]["line"], 1);
    // The level starts with 15 balls and its x2 door makes 30, well over the 10 required. One
    // slide completes that track.
    EXPECT_EQ(rated[0]["stars"], 3);
    EXPECT_EQ(rated[0]["rating"]["slidesToThreeStars"], 1);
    EXPECT_EQ(rated[0]["rating"]["decoys"], 0);
    EXPECT_EQ(rated[0]["rating"]["band"], "easy");

    const ProgramRun played = RunRollway("simulate --json --all --jobs 2 --file '" + file + "'", false);
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const nlohmann::json report = nlohmann::json::parse(played.output);
    ASSERT_EQ(report["levels"].size(), 1u);
    EXPECT_EQ(report["levels"][0]["result"], "won");
    EXPECT_EQ(report["levels"][0]["stars"], 3);
    EXPECT_EQ(report["levels"][0]["lost"], 0);

    // A file's levels do not repeat as the catalogue's do: level 2 of a one-level file is refused,
    // while level 14 of the catalogue is its first entry again.
    const ProgramRun missing = RunRollway("simulate --level 2 --file '" + file + "'");
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.output.find("has 1 level, no level 2"), std::string::npos) << missing.output;
}

}  // namespace

/*
 * Takes pictures with `rollway screenshot` and checks the exit code, the message and the files
 * left behind. The fixture's helper gives the runs of a test one data folder and one seed, so
 * their differences come from the arguments. Saved pictures are loaded back and compared by size
 * and pixels. Failing runs are checked for what they must not do: leave a new file or damage an
 * old one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/render/PngFile.h"
#include "support/RunProgram.h"
#include "support/ScratchDir.h"

namespace {

// The test framework builds a new fixture for each test, so the scratch folder is shared by the
// runs within a test but not between tests.
class ScreenshotCommand : public ::testing::Test {
  protected:
    // The data folder and seed are options of the program and stand before the subcommand; `args`
    // belongs to the subcommand and follows it. The data folder is a subfolder, which keeps the
    // pictures in `dir` apart from what the game writes.
    ProgramRun Screenshot(const std::string& args) {
        return RunRollway("--data-dir " + (dir / "data").string() + " --seed 1 screenshot " + args);
    }
    ScratchDir dir;
};

TEST_F(ScreenshotCommand, TheEngineSampleIsSavedAtTheAskedSize) {
    const std::string png = (dir / "sample.png").string();
    const ProgramRun run = Screenshot("--scene engine-sample --seconds 0.2 --size 270x480 --out " + png);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto frame = rw::LoadPng(png);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->width, 270);
    EXPECT_EQ(frame->height, 480);
    // Not a blank frame: the sample draws many colours.
    const std::set<uint32_t> colours(frame->pixels.begin(), frame->pixels.end());
    // The set keeps one copy of each pixel value, so its size is the number of distinct colours; a
    // blank frame would give 1.
    EXPECT_GT(colours.size(), 100u);
}

// The win screen mid-burst differs from the menu of the same moment; an unknown screen is misuse.
TEST_F(ScreenshotCommand, TheLevelSceneCanBeSteeredToAScreen) {
    const std::string win = (dir / "win.png").string(), menu = (dir / "menu.png").string();
    const ProgramRun won =
        Screenshot("--scene Loading --screen win --seconds 1.6 --size 108x192 --out " + win);
    ASSERT_EQ(won.exitCode, 0) << won.output;
    const ProgramRun shown =
        Screenshot("--scene Loading --screen main --seconds 1.6 --size 108x192 --out " + menu);
    ASSERT_EQ(shown.exitCode, 0) << shown.output;
    // Both shots share scene, time, size and seed, so the steered screen is what can make the
    // pixels differ.
    EXPECT_NE(rw::LoadPng(win)->pixels, rw::LoadPng(menu)->pixels);
    // The roll is reached by playing the level through the pointer.
    const ProgramRun rolled =
        Screenshot("--level 1 --screen roll --seconds 0.5 --size 108x192 --out " + menu);
    ASSERT_EQ(rolled.exitCode, 0) << rolled.output;
    // This shot overwrites menu.png, which is fine because the comparison above has already been
    // made.
    EXPECT_NE(rolled.output.find("level 1 (roll screen)"), std::string::npos) << rolled.output;

    const ProgramRun bad = Screenshot("--scene Loading --screen credits --out " + (dir / "x.png").string());
    EXPECT_EQ(bad.exitCode, 2) << bad.output;
    // The message lists the accepted names, so adding or renaming a screen means changing this
    // text too.
    EXPECT_NE(bad.output.find("main, settings, play, win, lose, roll"), std::string::npos) << bad.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "x.png"));
}

TEST_F(ScreenshotCommand, MisuseExitsWithTwoAndWritesNothing) {
    const std::string png = (dir / "bad.png").string();
    // In turn: a zero width, a size that is not two numbers, a negative time, a time that is not a
    // number, an unknown scene, a file type other than PNG, and no output file. "nan" deserves its
    // own case because NaN compares false with everything, so a check such as `seconds < 0` would
    // let it pass.
    for (const std::string& args :
         {"--scene engine-sample --size 0x480 --out " + png, "--scene engine-sample --size wide --out " + png,
          "--scene engine-sample --seconds -1 --out " + png,
          "--scene engine-sample --seconds nan --out " + png, "--scene NoSuchScene --out " + png,
          "--scene engine-sample --out " + (dir / "bad.jpg").string(),
          std::string("--scene engine-sample")}) {
        const ProgramRun run = Screenshot(args);
        EXPECT_EQ(run.exitCode, 2) << args << "\n" << run.output;
        EXPECT_EQ(run.output.rfind("rollway: ", 0), 0u) << run.output;
    }
    EXPECT_FALSE(std::filesystem::exists(png));
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.jpg"));
}

TEST_F(ScreenshotCommand, AnUnwritableFileFailsWithOne) {
    // The command line is well formed and only the saving fails, so the code is 1 and not the 2 of
    // misuse.
    const ProgramRun run = Screenshot("--scene engine-sample --seconds 0 --out /nonexistent-folder/x.png");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("cannot save"), std::string::npos) << run.output;
}

TEST_F(ScreenshotCommand, ALevelShotChangesNothingInTheDataFolderButTheSavedLevel) {
    const std::string png = (dir / "level.png").string();
    const ProgramRun run = Screenshot("--level 4 --seconds 0.3 --size 270x480 --out " + png);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto frame = rw::LoadPng(png);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->width, 270);
    const std::set<uint32_t> colours(frame->pixels.begin(), frame->pixels.end());
    EXPECT_GT(colours.size(), 50u) << "a board is drawn";
    // Matching the start of the name admits prefs.db and the side files SQLite may keep next to
    // it, such as a journal.
    for (const auto& entry : std::filesystem::directory_iterator(dir / "data"))
        EXPECT_EQ(entry.path().filename().string().rfind("prefs.db", 0), 0u) << entry.path();
    // A second run reads the level back, which shows it was stored and not just held in memory.
    // Comparing the first character leaves out the line end.
    const ProgramRun saved = RunRollway("--data-dir " + (dir / "data").string() + " prefs get CurrentLevel");
    EXPECT_EQ(saved.output.substr(0, 1), "4") << saved.output;
}

TEST_F(ScreenshotCommand, ASceneAndALevelTogetherOrNeitherIsMisuse) {
    const std::string png = (dir / "x.png").string();
    // The first command names both a scene and a level, the second names neither.
    for (const std::string& args : {"--scene engine-sample --level 2 --out " + png, "--out " + png}) {
        const ProgramRun run = Screenshot(args);
        EXPECT_EQ(run.exitCode, 2) << args << "\n" << run.output;
    }
    EXPECT_FALSE(std::filesystem::exists(png));
}

// A write that fails part way (a full device, a file size limit standing in for a full disk) fails the
// command, and a good picture already there stays whole.
TEST_F(ScreenshotCommand, AWriteThatFailsIsAFailureAndLeavesTheOldFileWhole) {
    // On Linux /dev/full can be opened, but writing to it fails as if the device had no space
    // left.
    const ProgramRun full = Screenshot("--scene engine-sample --seconds 0 --size 54x96 --out /dev/full");
    EXPECT_EQ(full.exitCode, 1) << full.output;
    EXPECT_NE(full.output.find("cannot save /dev/full"), std::string::npos) << full.output;

    const std::string png = (dir / "good.png").string();
    // The good picture is made without a size limit and is small, 54x96, so that its width tells
    // it apart from the 540x960 one that follows.
    ASSERT_EQ(Screenshot("--scene engine-sample --seconds 0 --size 54x96 --out " + png).exitCode, 0);
    const auto good = rw::LoadPng(png);
    ASSERT_TRUE(good.has_value());
    // The shell wrapper limits file size to four blocks, a few kilobytes, and then becomes the
    // program through exec. Ignoring XFSZ matters: by default that signal kills a process that
    // writes past the limit, while an ignored one makes the write return an error the program can
    // report. Ignored signals and limits both survive exec.
    const ProgramRun cut =
        RunRollway("--data-dir " + (dir / "data").string() +
                       " screenshot --scene engine-sample --seconds 0 --size 540x960 --out " + png,
                   true, "sh -c 'trap \"\" XFSZ; ulimit -f 4; exec \"$0\" \"$@\"'");
    EXPECT_EQ(cut.exitCode, 1) << cut.output;
    EXPECT_NE(cut.output.find("cannot save"), std::string::npos) << cut.output;
    const auto after = rw::LoadPng(png);
    ASSERT_TRUE(after.has_value());
    // A width of 540 here would mean that the failed run had replaced the picture.
    EXPECT_EQ(after->width, 54);
    EXPECT_EQ(after->pixels, good->pixels);
    // No half-written temporary file may stay next to the picture.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

}  // namespace

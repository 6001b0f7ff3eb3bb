#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/render/PngFile.h"
#include "support/RunProgram.h"
#include "support/ScratchDir.h"

namespace {

class ScreenshotCommand : public ::testing::Test {
  protected:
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
    EXPECT_GT(colours.size(), 100u);
}

TEST_F(ScreenshotCommand, MisuseExitsWithTwoAndWritesNothing) {
    const std::string png = (dir / "bad.png").string();
    for (const std::string& args :
         {"--scene engine-sample --size 0x480 --out " + png, "--scene engine-sample --size wide --out " + png,
          "--scene engine-sample --seconds -1 --out " + png, "--scene NoSuchScene --out " + png,
          std::string("--scene engine-sample")}) {
        const ProgramRun run = Screenshot(args);
        EXPECT_EQ(run.exitCode, 2) << args << "\n" << run.output;
        EXPECT_EQ(run.output.rfind("rollway: ", 0), 0u) << run.output;
    }
    EXPECT_FALSE(std::filesystem::exists(png));
}

TEST_F(ScreenshotCommand, AnUnwritableFileFailsWithOne) {
    const ProgramRun run = Screenshot("--scene engine-sample --seconds 0 --out /nonexistent-folder/x.png");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("cannot save"), std::string::npos) << run.output;
}

}  // namespace

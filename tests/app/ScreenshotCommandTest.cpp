#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/render/PngFile.h"

namespace {

namespace fs = std::filesystem;

class ScreenshotCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("rollway-screenshot-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    int Run(const std::string& args) {
        const std::string cmd = std::string(ROLLWAY_BINARY) + " --data-dir " + (dir / "data").string() +
                                " --seed 1 " + args + " >" + (dir / "out.txt").string() + " 2>&1";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir;
};

TEST_F(ScreenshotCommandTest, TheEngineSampleIsSavedAtTheAskedSize) {
    const fs::path png = dir / "sample.png";
    ASSERT_EQ(Run("screenshot --scene engine-sample --seconds 0.2 --size 270x480 --out " + png.string()), 0);
    const auto frame = rw::LoadPng(png.string());
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->width, 270);
    EXPECT_EQ(frame->height, 480);
    // Not a blank frame: the sample draws many colours.
    std::set<uint32_t> colours(frame->pixels.begin(), frame->pixels.end());
    EXPECT_GT(colours.size(), 100u);
}

TEST_F(ScreenshotCommandTest, MisuseExitsWithTwoAndWritesNothing) {
    const fs::path png = dir / "bad.png";
    EXPECT_EQ(Run("screenshot --scene engine-sample --size 0x480 --out " + png.string()), 2);
    EXPECT_EQ(Run("screenshot --scene engine-sample --size wide --out " + png.string()), 2);
    EXPECT_EQ(Run("screenshot --scene NoSuchScene --out " + png.string()), 2);
    EXPECT_EQ(Run("screenshot --scene engine-sample"), 2);
    EXPECT_FALSE(fs::exists(png));
}

TEST_F(ScreenshotCommandTest, AnUnwritableFileFailsWithOne) {
    EXPECT_EQ(Run("screenshot --scene engine-sample --seconds 0 --out /nonexistent-folder/x.png"), 1);
}

}  // namespace

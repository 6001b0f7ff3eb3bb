/*
 * Runs the icon command into a scratch folder and reads back what it wrote. The name given to
 * --out chooses the format: .png gives pixels of the asked size and .svg gives a drawing in text.
 * Bad sizes, another extension or no --out at all must exit with 2 and leave the folder empty.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/PngFile.h"
#include "support/RunProgram.h"
#include "support/ScratchDir.h"

namespace {

TEST(IconCommand, WritesAPngOfTheAskedSizeWithAClearCorner) {
    const ScratchDir dir;
    const std::string png = (dir / "icon.png").string();
    const ProgramRun run = RunRollway("icon --size 48 --out " + png);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto icon = rw::LoadPng(png);
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(icon->width, 48);
    EXPECT_EQ(icon->height, 48);
    // The top byte of a pixel is its alpha. The corner must be fully clear (0) and the centre, 48
    // / 2 = 24, fully opaque (255).
    EXPECT_EQ(icon->at(0, 0) >> 24, 0u);
    EXPECT_EQ(icon->at(24, 24) >> 24, 255u);
}

TEST(IconCommand, WritesTheScalableDrawingForSvgNames) {
    const ScratchDir dir;
    // The capitals check that the extension is matched without regard to case.
    const std::string svg = (dir / "icon.SVG").string();
    const ProgramRun run = RunRollway("icon --out " + svg);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(svg);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(text.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u) << text;
    EXPECT_NE(text.find("viewBox=\"0 0 256 256\""), std::string::npos);
    // The closing tag and its newline are 7 characters, so this shows that the drawing was written
    // to its end.
    EXPECT_EQ(text.substr(text.size() - 7), "</svg>\n");
}

TEST(IconCommand, MisuseExitsTwoAndWritesNothing) {
    const ScratchDir dir;
    const std::string out = (dir / "icon").string();
    // The last entry is wrapped in std::string because a braced list in a range-for needs elements
    // of one type, and the others are strings already.
    for (const std::string& args :
         {"icon --size 0 --out " + out + ".png", "icon --size 4097 --out " + out + ".png",
          "icon --out " + out + ".jpg", std::string("icon --size 16")}) {
        const ProgramRun run = RunRollway(args);
        EXPECT_EQ(run.exitCode, 2) << args << "\n" << run.output;
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace

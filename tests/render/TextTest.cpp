#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "engine/render/TextDrawing.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/WorldText.h"

namespace {

using namespace rendertest;

class TextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fonts.available()) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    }
    rw::TextRasterizer& fonts = rw::DefaultTextRasterizer();
};

TEST_F(TextTest, WidthGrowsWithTheTextAndWithTheSize) {
    const int x5 = fonts.MeasureWidth("x5", 40);
    EXPECT_GT(x5, 20);
    EXPECT_LT(x5, 80);
    EXPECT_GT(fonts.MeasureWidth("-25", 40), x5);
    EXPECT_NEAR(fonts.MeasureWidth("x5", 80), 2 * x5, 3);
    EXPECT_EQ(fonts.MeasureWidth("", 40), 0);
    const int line = fonts.LineHeight(40);
    EXPECT_GE(line, 40);
    EXPECT_LE(line, 56);
}

TEST_F(TextTest, LinesBreakAtSpacesToFitAndAtNewlines) {
    const std::string reason = "THE UNICORN FLOAT WAS DESTROYED";
    const int full = fonts.MeasureWidth(reason, 30);
    const auto one = rw::BreakLines(fonts, reason, 30, 0);
    EXPECT_EQ(one, std::vector<std::string>{reason});
    const auto wrapped = rw::BreakLines(fonts, reason, 30, full * 0.6f);
    ASSERT_EQ(wrapped.size(), 2u);
    EXPECT_EQ(wrapped[0] + " " + wrapped[1], reason);
    for (const auto& l : wrapped)
        EXPECT_LE(fonts.MeasureWidth(l, 30), full * 0.6f);
    EXPECT_EQ(rw::BreakLines(fonts, "TAP\nTO RETRY", 30, 0), (std::vector<std::string>{"TAP", "TO RETRY"}));
    // A word longer than the width keeps a line of its own.
    EXPECT_EQ(rw::BreakLines(fonts, "AMAZING", 30, 5).size(), 1u);
}

TEST_F(TextTest, RenderedLinesAreTheMeasuredSizeAndTheRimSurroundsThem) {
    const rw::TextLine* line = fonts.RenderLine("x5", 40, 4);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->width, fonts.MeasureWidth("x5", 40));
    EXPECT_EQ(line->fill->width(), line->width);
    ASSERT_NE(line->outline, nullptr);
    EXPECT_EQ(line->outline->width(), line->width + 8);
    EXPECT_EQ(line->outline->height(), line->height + 8);
    EXPECT_EQ(fonts.RenderLine("", 40, 4), nullptr);
}

TEST_F(TextTest, FontsLeftUnusedAreClosedAndOpenAgainTheSame) {
    const int width = fonts.MeasureWidth("x5", 40);
    const rw::TextLine* before = fonts.RenderLine("x5", 40, 4);
    ASSERT_NE(before, nullptr);
    const int height = before->height;
    for (int frame = 0; frame < 200; ++frame)  // nothing drawn: every line and font is let go
        fonts.EndFrame();
    EXPECT_TRUE(fonts.available());
    EXPECT_EQ(fonts.MeasureWidth("x5", 40), width);
    const rw::TextLine* after = fonts.RenderLine("x5", 40, 4);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->width, width);
    EXPECT_EQ(after->height, height);
    ASSERT_NE(after->outline, nullptr);
    EXPECT_EQ(after->outline->width(), width + 8);
}

TEST_F(TextTest, AWorldLabelDrawsWhiteLettersWithADarkRimAroundItsPosition) {
    RenderScene s;
    s.camera->backgroundColor = {0.5f, 0.5f, 0.5f, 1};
    rw::GameObject* o = s.scene.CreateGameObject("Label");
    auto* label = o->AddComponent<rw::WorldText>();
    label->text = "88";
    label->fontSize = 3.0f;  // 30 pixels
    s.Draw();
    int white = 0, dark = 0, leftHalf = 0, rightHalf = 0;
    const rw::Bitmap& f = s.offscreen.frame();
    for (int y = 0; y < f.height; ++y) {
        for (int x = 0; x < f.width; ++x) {
            const uint32_t g = (f.at(x, y) >> 8) & 0xFF;
            if (g > 240) {
                ++white;
                (x < 50 ? leftHalf : rightHalf)++;
                EXPECT_LT(std::abs(y - 50), 20);
            }
            if (g < 40) ++dark;
        }
    }
    EXPECT_GT(white, 50);
    EXPECT_GT(dark, 50);
    EXPECT_NEAR(leftHalf, rightHalf, white / 5);  // centred
}

}  // namespace

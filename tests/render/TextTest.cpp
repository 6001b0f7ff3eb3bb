#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "RenderTestScene.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/ReadyTextures.h"
#include "engine/render/TextDrawing.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace rendertest;

class TextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fonts.available()) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    }
    rw::TextRasterizer& fonts = rw::DefaultTextRasterizer();
};

// A world label of 30 pixels on a grey background.
rw::WorldText* GreyLabel(RenderScene& s, const char* text) {
    s.camera->backgroundColor = {0.5f, 0.5f, 0.5f, 1};
    auto* label = s.scene.CreateGameObject("Label")->AddComponent<rw::WorldText>();
    label->text = text;
    label->fontSize = 3.0f;  // 30 pixels
    return label;
}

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
    const rw::TextLine* line = fonts.RenderWholeLine("x5", 40, 4);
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
    const rw::TextLine* before = fonts.RenderWholeLine("x5", 40, 4);
    ASSERT_NE(before, nullptr);
    const int height = before->height;
    for (int frame = 0; frame < 200; ++frame)  // nothing drawn: every line and font is let go
        fonts.EndFrame();
    EXPECT_TRUE(fonts.available());
    EXPECT_EQ(fonts.MeasureWidth("x5", 40), width);
    const rw::TextLine* after = fonts.RenderWholeLine("x5", 40, 4);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->width, width);
    EXPECT_EQ(after->height, height);
    ASSERT_NE(after->outline, nullptr);
    EXPECT_EQ(after->outline->width(), width + 8);
}

// A counter shown for a while keeps its font through a long gap; a size an animation passed through for a
// frame or two is let go and sets its glyphs again.
TEST_F(TextTest, AFontARestingTextUsedStaysOpenThroughAGapAndAPassingOneCloses) {
    struct Case {
        int pixelSize;  // sizes no other test uses
        int framesShown;
        bool glyphsSetAgain;
    };
    for (const Case c : {Case{31, 60, false}, Case{29, 2, true}}) {
        for (int frame = 0; frame < c.framesShown; ++frame) {
            ASSERT_NE(fonts.RenderLine("25", c.pixelSize, 4), nullptr);
            fonts.EndFrame();
        }
        for (int frame = 0; frame < 300; ++frame)  // not drawn: its lines are let go
            fonts.EndFrame();
        const rw::TextStats before = fonts.stats();
        ASSERT_NE(fonts.RenderLine("25", c.pixelSize, 4), nullptr);
        EXPECT_EQ(fonts.stats().glyphs > before.glyphs, c.glyphsSetAgain) << c.pixelSize;
        EXPECT_GT(fonts.stats().lines, before.lines) << "the line itself is set again";
    }
}

TEST_F(TextTest, AWorldLabelDrawsWhiteLettersWithADarkRimAroundItsPosition) {
    RenderScene s;
    GreyLabel(s, "88");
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

// A counter's digits prepared through the camera, from where the label stands, are the ones it is drawn
// with long after: counting up then sets no glyph and opens no font.
TEST_F(TextTest, AWorldLabelsDigitsPreparedThroughTheCameraAreTheOnesItIsDrawnWith) {
    RenderScene s;
    rw::GameObject* o = s.scene.CreateGameObject("Counter");
    o->transform().localScale = rw::Vec3(1.3f);
    auto* label = o->AddComponent<rw::WorldText>();
    label->fontSize = 4.1f;  // 53 pixels: a size no other test uses
    label->Prepare("0123456789", *s.camera);
    const rw::TextStats before = fonts.stats();
    for (int frame = 0; frame < 200; ++frame)
        fonts.EndFrame();
    for (const char* value : {"10", "23", "45", "67", "89"}) {
        label->text = value;
        s.Draw();
    }
    EXPECT_EQ(fonts.stats().glyphs, before.glyphs);
    EXPECT_EQ(fonts.stats().fonts, before.fonts);
    EXPECT_GT(fonts.stats().lines, before.lines);
}

// Counts the lines it is asked to set.
class CountingText final : public rw::TextRasterizer {
  public:
    bool available() override { return fonts.available(); }
    int MeasureWidth(const std::string& t, int size) override { return fonts.MeasureWidth(t, size); }
    int LineHeight(int size) override { return fonts.LineHeight(size); }
    const rw::TextLine* RenderLine(const std::string& t, int size, int outline) override {
        ++lines;
        set.insert({t, size, outline});
        return fonts.RenderLine(t, size, outline);
    }
    void EndFrame() override { fonts.EndFrame(); }
    rw::TextRasterizer& fonts = rw::DefaultTextRasterizer();
    int lines = 0;
    std::set<std::tuple<std::string, int, int>> set;  // every line asked for, by text, size and rim
};

// A label moved by whole pixels across each edge of the target keeps every pixel it still has there, down
// to the last column or row of its rim, and one far outside is not set at all.
TEST_F(TextTest, ALabelCutByAnEdgeKeepsItsPixelsAndOneFarOutsideIsNotSet) {
    RenderScene s;
    rw::WorldText* label = GreyLabel(s, "88");
    CountingText counting;
    rw::FrameRenderer renderer(&counting);
    rw::Screen::width = rw::Screen::height = 100;
    auto drawAt = [&](int dx, int dy) {
        // 10 pixels a unit; a quarter pixel off the grid, so that no corner rounds from a half.
        label->transform().localPosition = {(dx + 0.25f) / 10.0f, -(dy + 0.25f) / 10.0f, 0};
        counting.lines = 0;
        rw::Bitmap frame;
        renderer.Render(s.scene, frame);
        return frame;
    };
    const rw::Bitmap centred = drawAt(0, 0);
    const uint32_t background = centred.at(0, 0);
    int minX = 100, maxX = -1, minY = 100, maxY = -1;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            if (centred.at(x, y) == background) continue;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    }
    ASSERT_GT(minX, 0);
    ASSERT_LT(maxX, 99);
    ASSERT_GT(minY, 0);
    ASSERT_LT(maxY, 99);
    struct Shift {
        int dx, dy;
        bool seen, set;
    };
    const Shift shifts[] = {
        {99 - minX, 0, true, true}, {-maxX, 0, true, true},       {0, 99 - minY, true, true},
        {0, -maxY, true, true},     {100 - minX, 0, false, true}, {0, -maxY - 1, false, true},
        {120, 0, false, false},     {-120, 0, false, false},      {0, 110, false, false},
        {0, -110, false, false},    {90, 90, false, false},
    };
    for (const Shift& shift : shifts) {
        SCOPED_TRACE(testing::Message() << shift.dx << ", " << shift.dy);
        const rw::Bitmap moved = drawAt(shift.dx, shift.dy);
        int differing = 0, lettersLeft = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                const int fromX = x - shift.dx, fromY = y - shift.dy;
                const bool inside = fromX >= 0 && fromX < 100 && fromY >= 0 && fromY < 100;
                const uint32_t expected = inside ? centred.at(fromX, fromY) : background;
                differing += moved.at(x, y) != expected;
                lettersLeft += moved.at(x, y) != background;
            }
        }
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(lettersLeft > 0, shift.seen);
        // Just outside, the line may still be set (its bounds are taken a little wide).
        if (!shift.set) {
            EXPECT_EQ(counting.lines, 0);
        }
    }
}

TEST(TextSetting, PassingScaleSetsAtTheStillSizeOrAPowerOfTwoAboveIt) {
    struct Case {
        float ppu, passing, expected;
    } const cases[] = {
        {10, 1.0f, 10},
        {10, 1.0005f, 10},  // still: the size drawn
        {10, 0.5f, 20},
        {10, 0.1f, 100},  // shrunk: the still size
        {10, 1.25f, 8},   // a breath above: the still size, magnified a little
        {10, 1.5f, 10.0f / 1.5f * 2},
        {10, 3, 10.0f / 3 * 4},
        {10, 0.0f, 10},  // vanished: nothing to undo
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ppu << " at " << c.passing);
        EXPECT_NEAR(rw::SettingPixelsPerUnit(c.ppu, c.passing), c.expected, 1e-3f);
    }
}

// The letters' columns and rows in a frame: where it differs from the background.
rw::Rect InkBounds(const rw::Bitmap& frame) {
    const uint32_t background = frame.at(0, 0);
    rw::Vec2 lo(1e9f), hi(-1e9f);
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            if (frame.at(x, y) == background) continue;
            lo = glm::min(lo, rw::Vec2(x, y));
            hi = glm::max(hi, rw::Vec2(x + 1, y + 1));
        }
    }
    return {lo, hi};
}

// A canvas text that pops up from small, settles and shrinks away (its own scale animated, or its
// parent's, as a breathing button's) is set once, at its still size, and drawn at every size from that.
TEST_F(TextTest, ACanvasTextDrawnAtPassingScalesIsSetOnceAtItsStillSize) {
    for (const bool onParent : {false, true}) {
        SCOPED_TRACE(onParent ? "parent scaled" : "text scaled");
        RenderScene s;
        s.camera->backgroundColor = {0.5f, 0.5f, 0.5f, 1};
        rw::GameObject* root = s.scene.CreateGameObject("Canvas");
        root->AddComponent<rw::Canvas>()->referenceResolution = {100, 100};  // a unit a pixel
        rw::GameObject* button = s.scene.CreateGameObject("Button", &root->transform());
        rw::GameObject* word = s.scene.CreateGameObject("Word", &button->transform());
        auto* text = word->AddComponent<rw::Text>();
        text->text = "GREAT";
        text->fontSize = 20.0f;
        rw::Transform& scaled = onParent ? button->transform() : word->transform();
        CountingText counting;
        rw::FrameRenderer renderer(&counting);
        rw::Screen::width = rw::Screen::height = 100;
        auto drawAt = [&](float scale) {
            scaled.localScale = rw::Vec3(scale, scale, 1);
            rw::Bitmap frame;
            renderer.Render(s.scene, frame);
            return frame;
        };
        const rw::Bitmap still = drawAt(1.0f);
        const rw::Rect full = InkBounds(still);
        ASSERT_GT(full.width(), 40.0f);
        for (float scale = 0.05f; scale < 1.1f; scale += 0.013f)
            drawAt(scale);
        const rw::Rect half = InkBounds(drawAt(0.5f));
        EXPECT_EQ(counting.set.size(), 1u);
        // Drawn at half the size about the same centre.
        EXPECT_NEAR(half.width(), full.width() * 0.5f, 2.0f);
        EXPECT_NEAR(half.height(), full.height() * 0.5f, 2.0f);
        EXPECT_NEAR(half.center().x, full.center().x, 1.0f);
        EXPECT_NEAR(half.center().y, full.center().y, 1.0f);
        // Back at rest it is the same picture as before, texel for pixel.
        const rw::Bitmap again = drawAt(1.0f);
        EXPECT_EQ(again.pixels, still.pixels);
    }
}

// A line's fill and rim as drawn: its pictures, or its words' pictures in place, or'ed into one.
std::pair<rw::Bitmap, rw::Bitmap> Flattened(const rw::TextLine& line) {
    const int o = line.outlinePixels;
    rw::Bitmap fill(line.width, line.height);
    rw::Bitmap rim(line.width + 2 * o, line.height + 2 * o);
    auto put = [](rw::Bitmap& into, const rw::Texture* picture, int x0, int y0) {
        if (!picture) return;
        const rw::Bitmap& from = picture->base();
        for (int y = 0; y < from.height; ++y) {
            for (int x = 0; x < from.width; ++x) {
                const int tx = x0 + x, ty = y0 + y;
                ASSERT_TRUE(tx >= 0 && ty >= 0 && tx < into.width && ty < into.height)
                    << "a piece sticks out";
                into.pixels[static_cast<size_t>(ty) * into.width + tx] |=
                    from.pixels[static_cast<size_t>(y) * from.width + x];
            }
        }
    };
    if (line.pieces.empty()) {
        put(fill, line.fill.get(), 0, 0);
        put(rim, line.outline.get(), 0, 0);
    }
    for (const rw::TextPiece& piece : line.pieces) {
        put(fill, piece.fill.get(), piece.x, piece.y);
        put(rim, piece.outline.get(), piece.x, piece.y);
    }
    return {fill, rim};
}

// Lines set from glyphs set before are the lines SDL_ttf sets whole, pixel for pixel: the same size, the
// letters at the same places (kerning, baseline), the rims the same, whether set in one piece or word by
// word; and a counter's next value costs no new glyph.
TEST_F(TextTest, LinesSetFromGlyphsAreTheLinesSetWhole) {
    const auto whole = rw::MakeTextRasterizer(false);
    const auto glyphs = rw::MakeTextRasterizer(true);
    ASSERT_TRUE(whole->available());
    struct Case {
        const char* text;
        int size, outline;
    } const cases[] = {
        {"153", 65, 9},          {"0 / 175", 78, 11}, {"x4", 56, 8},
        {"-22", 56, 8},          {"LEVEL 6", 93, 13}, {"AMAZING !", 144, 17},
        {"TAP TO START", 30, 3}, {"AVATAR", 13, 1},   {"TOO MANY ATTEMPTS", 40, 4},
        {"Type Wo", 65, 0},      {"+12", 20, 2},      {" 7 ", 33, 3},
        {"1 1", 40, 12},  // rims so wide that the pieces' overlap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << '"' << c.text << "\" at " << c.size << " with a rim of " << c.outline);
        const rw::TextLine* a = whole->RenderLine(c.text, c.size, c.outline);
        const rw::TextStats before = glyphs->stats();
        const rw::TextLine* b = glyphs->RenderLine(c.text, c.size, c.outline);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(a->pieces.empty());
        EXPECT_GT(glyphs->stats().linesFromGlyphs, before.linesFromGlyphs);
        EXPECT_EQ(glyphs->stats().lines - before.lines,
                  glyphs->stats().linesFromGlyphs - before.linesFromGlyphs);
        EXPECT_EQ(b->width, a->width);
        EXPECT_EQ(b->height, a->height);
        const auto [fill, rim] = Flattened(*b);
        EXPECT_EQ(fill.pixels, a->fill->base().pixels);
        ASSERT_EQ(b->outlinePixels, a->outlinePixels);
        if (a->outline) {
            ASSERT_EQ(rim.width, a->outline->width());
            EXPECT_EQ(rim.pixels, a->outline->base().pixels);
        }
    }
    // Counting up sets the digits once.
    glyphs->RenderLine("100", 50, 5);
    const long glyphsBefore = glyphs->stats().glyphs;
    for (int n = 101; n < 200; ++n)
        ASSERT_NE(glyphs->RenderLine(std::to_string(n), 50, 5), nullptr);
    EXPECT_EQ(glyphs->stats().glyphs, glyphsBefore + 2 * 8);  // 2 to 9, filled and rimmed
}

// A counter's next value sets no picture: its pieces are its digits', the slash's and the goal's pictures,
// each set once, so nothing new is uploaded either; a wider number moves the rest along.
TEST_F(TextTest, ACounterSetsEachDigitOnceAndEveryValueFromThem) {
    const auto glyphs = rw::MakeTextRasterizer(true);
    std::map<char, const rw::Texture*> fillOf, rimOf;  // each piece's pictures, as first set
    int slashX = 0;
    long linesBefore = 0;
    for (int n = 0; n < 130; ++n) {
        const std::string text = std::to_string(n) + " / 175";
        SCOPED_TRACE(text);
        if (n == 10) linesBefore = glyphs->stats().lines;  // every digit has been drawn by now
        const rw::TextLine* line = glyphs->RenderLine(text, 78, 11);
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->piecesOverlap) << "the goal's digits are close enough for their rims";
        std::string shown = text;
        std::erase(shown, ' ');
        ASSERT_EQ(line->pieces.size(), shown.size());
        for (size_t k = 0; k < shown.size(); ++k) {
            const rw::TextPiece& piece = line->pieces[k];
            EXPECT_EQ(fillOf.try_emplace(shown[k], piece.fill.get()).first->second, piece.fill.get());
            EXPECT_EQ(rimOf.try_emplace(shown[k], piece.outline.get()).first->second, piece.outline.get());
        }
        const int x = line->pieces[shown.find('/')].x;
        if (n == 10) {
            EXPECT_GT(x, slashX);
        }
        slashX = x;
        glyphs->EndFrame();
    }
    EXPECT_EQ(glyphs->stats().lines - linesBefore, 120) << "one line a value, and no piece";
}

// A counter's overlapping pieces drawn opaque differ from the line set whole only in a few soft pixels
// where two rims' edges cross; drawn translucent, where the overlaps would show darker, the line is drawn
// whole, pixel for pixel.
TEST_F(TextTest, ACounterDrawnTranslucentIsTheLineSetWholeAndOpaqueAlmostIt) {
    RenderScene s;
    rw::WorldText* label = GreyLabel(s, "1088");
    label->outlineWidth = 0.25f;  // a rim of 8, wider than the gaps between the digits
    const auto whole = rw::MakeTextRasterizer(false);
    const auto glyphs = rw::MakeTextRasterizer(true);
    ASSERT_TRUE(glyphs->RenderLine(label->text, 30, 8)->piecesOverlap);
    rw::Screen::width = rw::Screen::height = 100;
    auto drawWith = [&](rw::TextRasterizer& fonts) {
        rw::FrameRenderer renderer(&fonts);
        rw::Bitmap frame;
        renderer.Render(s.scene, frame);
        return frame;
    };
    struct Case {
        float alpha, rimAlpha;
        int differing, largest;  // at most
    } const cases[] = {{1.0f, 1.0f, 24, 32}, {1.0f, 0.85f, 0, 0}, {0.5f, 1.0f, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.alpha << ", rim " << c.rimAlpha);
        label->color.a = c.alpha;
        label->outlineColor.a = c.rimAlpha;
        const rw::Bitmap a = drawWith(*whole), b = drawWith(*glyphs);
        int differing = 0, largest = 0;
        for (size_t i = 0; i < a.pixels.size(); ++i) {
            if (a.pixels[i] == b.pixels[i]) continue;
            ++differing;
            for (int shift : {0, 8, 16})
                largest = std::max(largest, std::abs(static_cast<int>((a.pixels[i] >> shift) & 0xFF) -
                                                     static_cast<int>((b.pixels[i] >> shift) & 0xFF)));
        }
        EXPECT_LE(differing, c.differing);
        EXPECT_LE(largest, c.largest);
    }
}

// A canvas text prepared ahead is drawn, long after, without setting a glyph; one not prepared sets its
// glyphs again once its fonts have been let go.
TEST_F(TextTest, LettersPreparedAheadAreKeptUntilTheTextIsShown) {
    RenderScene s;
    rw::GameObject* root = s.scene.CreateGameObject("Canvas");
    root->AddComponent<rw::Canvas>()->referenceResolution = {100, 100};
    auto addText = [&](float size) {
        auto* text = s.scene.CreateGameObject("Word", &root->transform())->AddComponent<rw::Text>();
        text->fontSize = size;
        return text;
    };
    rw::Text* prepared = addText(23.0f);  // sizes no other test uses
    rw::Text* plain = addText(27.0f);
    rw::FrameRenderer renderer;
    rw::Screen::width = rw::Screen::height = 100;
    auto draw = [&] {
        rw::Bitmap frame;
        renderer.Render(s.scene, frame);
    };
    plain->text = "GREAT !";
    draw();
    prepared->Prepare("PERFECT GREAT !");
    const rw::TextStats before = fonts.stats();
    for (int frame = 0; frame < 200; ++frame)
        fonts.EndFrame();
    plain->text = "";
    prepared->text = "GREAT !";
    prepared->transform().localScale = rw::Vec3(0.4f, 0.4f, 1);  // popping up
    draw();
    EXPECT_EQ(fonts.stats().glyphs, before.glyphs);
    EXPECT_GT(fonts.stats().linesFromGlyphs, before.linesFromGlyphs);
    EXPECT_EQ(fonts.stats().lines - before.lines, fonts.stats().linesFromGlyphs - before.linesFromGlyphs);
    prepared->text = "";
    plain->text = "GREAT !";
    draw();
    EXPECT_GT(fonts.stats().glyphs, before.glyphs);
}

// A line prepared whole is drawn growing from nothing, long after, in a box it is broken to fit, without
// setting a line or a glyph or opening a font; the same line at a size not prepared is set when it shows.
TEST_F(TextTest, ALinePreparedWholeShowsGrowingWithoutBeingSetAgain) {
    RenderScene s;
    rw::GameObject* root = s.scene.CreateGameObject("Canvas");
    root->AddComponent<rw::Canvas>()->referenceResolution = {200, 200};
    rw::GameObject* holder = s.scene.CreateGameObject("Word", &root->transform());
    holder->AddComponent<rw::RectTransform>()->sizeDelta = {400, 60};
    auto* word = holder->AddComponent<rw::Text>();
    word->fontSize = 37.0f;  // a size no other test uses
    rw::FrameRenderer renderer;
    rw::Screen::width = rw::Screen::height = 200;
    auto draw = [&] {
        rw::Bitmap frame;
        renderer.Render(s.scene, frame);
    };
    rw::TakeTexturesToKeepReady();
    word->PrepareLine("SMOOTH !");
    // A backend with copies of its own is asked to make the line's pictures ahead, once.
    EXPECT_EQ(rw::TakeTexturesToKeepReady().size(), 2u) << "the letters and their rim";
    word->PrepareLine("SMOOTH !");
    EXPECT_TRUE(rw::TakeTexturesToKeepReady().empty());
    const rw::TextStats before = fonts.stats();
    for (int frame = 0; frame < 200; ++frame)
        fonts.EndFrame();
    word->text = "SMOOTH !";
    for (const float scale : {0.1f, 0.3f, 0.6f, 1.0f}) {
        word->transform().localScale = rw::Vec3(scale, scale, 1);
        draw();
    }
    EXPECT_EQ(fonts.stats().lines, before.lines);
    EXPECT_EQ(fonts.stats().glyphs, before.glyphs);
    EXPECT_EQ(fonts.stats().fonts, before.fonts);
    word->fontSize = 39.0f;
    draw();
    EXPECT_GT(fonts.stats().lines, before.lines);
}

}  // namespace

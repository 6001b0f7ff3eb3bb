#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Shapes.h"
#include "engine/render/Texture.h"

namespace {

rw::Bitmap Black(int w, int h) {
    return rw::Bitmap(w, h, 0xFF000000u);
}
uint32_t Channel(uint32_t px, int shift) {
    return (px >> shift) & 0xFF;
}

TEST(RasterizerTest, TrianglesSharingAnEdgeCoverEachPixelExactlyOnce) {
    // A translucent fan of triangles: a pixel drawn twice would be brighter, a missed one black.
    rw::Bitmap target = Black(64, 64);
    rw::DrawList list;
    list.BeginItem(nullptr);
    const rw::Vec4 half(1, 1, 1, 0.5f);
    const uint32_t centre = list.AddVertex({31.3f, 30.7f}, half);
    const rw::Vec2 ring[] = {{3.1f, 2.7f}, {60.2f, 5.5f}, {61.7f, 59.9f}, {30.0f, 62.3f}, {2.2f, 41.7f}};
    for (int i = 0; i < 5; ++i) {
        const uint32_t a = list.AddVertex(ring[i], half), b = list.AddVertex(ring[(i + 1) % 5], half);
        list.AddTriangle(centre, a, b);
    }
    rw::Rasterizer(target).Draw(list);
    for (int y = 15; y < 45; ++y) {
        for (int x = 15; x < 45; ++x) {
            ASSERT_EQ(target.at(x, y), 0xFF808080u) << x << "," << y;
        }
    }
}

TEST(RasterizerTest, SmoothEdgesBlendByCoverageAndPlainEdgesDoNot) {
    rw::Bitmap target = Black(20, 20);
    rw::Rasterizer raster(target);
    const rw::Vec4 white(1);
    // A rectangle whose left side falls in the middle of pixel column 5.
    const rw::DrawVertex a{{5.5f, 0}, white, {}}, b{{20, 0}, white, {}}, c{{20, 10}, white, {}},
        d{{5.5f, 10}, white, {}};
    raster.DrawTriangle(a, b, c, 0b111, nullptr);
    raster.DrawTriangle(a, c, d, 0b111, nullptr);
    EXPECT_EQ(target.at(4, 5), 0xFF000000u);
    EXPECT_NEAR(static_cast<int>(Channel(target.at(5, 5), 16)), 128, 3);
    EXPECT_EQ(target.at(6, 5), 0xFFFFFFFFu);
    // The same without smoothing: the pixel centre 5.5 lies on the edge and is taken whole or not at all.
    rw::Bitmap plain = Black(20, 20);
    rw::Rasterizer(plain).DrawTriangle(a, c, d, 0, nullptr);
    const uint32_t edge = Channel(plain.at(5, 5), 16);
    EXPECT_TRUE(edge == 0 || edge == 255);
}

TEST(RasterizerTest, ColoursBlendBetweenCornersAndTranslucencyMixesWithWhatIsBelow) {
    rw::Bitmap target = Black(40, 10);
    rw::Rasterizer raster(target);
    raster.Clear({0, 0, 1, 1});
    const rw::DrawVertex a{{0, 0}, {1, 0, 0, 1}, {}}, b{{40, 0}, {0, 1, 0, 1}, {}},
        c{{40, 10}, {0, 1, 0, 1}, {}}, d{{0, 10}, {1, 0, 0, 1}, {}};
    raster.DrawTriangle(a, b, c, 0, nullptr);
    raster.DrawTriangle(a, c, d, 0, nullptr);
    EXPECT_GT(Channel(target.at(2, 5), 16), 230u);
    EXPECT_GT(Channel(target.at(37, 5), 8), 230u);
    EXPECT_NEAR(static_cast<int>(Channel(target.at(20, 5), 16)), 128, 6);

    rw::DrawVertex e{{0, 0}, {1, 1, 1, 0.25f}, {}}, f{{40, 0}, {1, 1, 1, 0.25f}, {}},
        g{{0, 10}, {1, 1, 1, 0.25f}, {}};
    raster.Clear({0, 0, 1, 1});
    raster.DrawTriangle(e, f, g, 0, nullptr);
    // 25 % white over blue.
    EXPECT_EQ(target.at(1, 1), 0xFF4040FFu);
}

TEST(RasterizerTest, AnythingOffTheTargetOrDegenerateIsSkipped) {
    rw::Bitmap target = Black(10, 10);
    rw::Rasterizer raster(target);
    const rw::Vec4 white(1);
    raster.DrawTriangle({{-50, -50}, white, {}}, {{-40, -50}, white, {}}, {{-45, -40}, white, {}}, 0b111,
                        nullptr);
    raster.DrawTriangle({{1, 1}, white, {}}, {{5, 5}, white, {}}, {{9, 9}, white, {}}, 0b111, nullptr);
    raster.DrawTriangle({{0, 0}, white, {}}, {{1e9f, 0}, white, {}}, {{0, 1e9f}, white, {}}, 0, nullptr);
    for (uint32_t px : target.pixels)
        ASSERT_EQ(px, 0xFFFFFFFFu);  // only the huge one, clipped to the target, drew
}

}  // namespace

namespace {

TEST(RasterizerShapeTest, ATranslucentRoundedRectangleHasNoSeamsInside) {
    // Corners at fractions of a pixel, so no edge lines up with the pixel grid.
    const rw::ShapeTriangles shape = rw::RoundedRectShape(rw::Rect{{3.3f, 4.1f}, {60.7f, 41.9f}}, 9.6f, 5);
    rw::Bitmap target = Black(64, 48);
    rw::DrawList list;
    rw::AddShape(list, shape, rw::Mat4(1.0f), rw::Vec4(1, 1, 1, 0.5f));
    rw::Rasterizer(target).Draw(list);
    for (int y = 6; y < 40; ++y) {
        for (int x = 14; x < 50; ++x)
            ASSERT_EQ(target.at(x, y), 0xFF808080u) << x << "," << y;
    }
    // The corners are cut round: the pixel at the very corner is untouched.
    EXPECT_EQ(target.at(4, 5), 0xFF000000u);
}

}  // namespace

namespace {

TEST(RasterizerBlitTest, APictureIsCopiedTintedAndClippedToTheTarget) {
    // 4 x 4 white picture with a clear top row, copied two pixels up and left of a 3 x 3 target.
    std::vector<uint32_t> px(16, 0xFFFFFFFFu);
    for (int x = 0; x < 4; ++x)
        px[x] = 0;
    auto picture = rw::Texture::FromPixels(4, 4, px);
    rw::Bitmap target = Black(3, 3);
    rw::Rasterizer(target).Blit(*picture, -2, -2, rw::Vec4(1, 0, 0, 1));
    EXPECT_EQ(target.at(0, 0), 0xFFFF0000u);
    EXPECT_EQ(target.at(1, 1), 0xFFFF0000u);
    EXPECT_EQ(target.at(2, 2), 0xFF000000u);
    rw::Bitmap again = Black(3, 3);
    rw::Rasterizer(again).Blit(*picture, 1, 0, rw::Vec4(1, 1, 1, 0.5f));
    EXPECT_EQ(again.at(1, 0), 0xFF000000u);  // the clear row
    EXPECT_EQ(again.at(2, 1), 0xFF808080u);
}

TEST(RasterizerBlitTest, APictureBesideTheTargetOrOnAnEmptyOneTouchesNothing) {
    auto picture = rw::Texture::FromPixels(4, 4, std::vector<uint32_t>(16, 0xFFFFFFFFu));
    struct Case {
        int width, height, left, top;
    };
    // Beside the target on its own rows, far off to either side, and a target with no columns.
    for (const Case c : {Case{3, 3, -4, 0}, Case{3, 3, 3, 0}, Case{3, 3, 100000, 1}, Case{3, 3, -100000, -1},
                         Case{0, 3, 0, 0}}) {
        rw::Bitmap target = Black(c.width, c.height);
        rw::Rasterizer(target).Blit(*picture, c.left, c.top, rw::Vec4(1));
        EXPECT_EQ(target.pixels, Black(c.width, c.height).pixels) << c.width << " " << c.left << "," << c.top;
    }
}

}  // namespace

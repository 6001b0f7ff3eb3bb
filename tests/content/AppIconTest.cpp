#include "content/icon/AppIcon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace {

struct Argb {
    int a, r, g, b;
};

Argb At(const rw::Bitmap& icon, float unitsX, float unitsY) {
    // The drawing's 256 units across, sampled at the pixel under the point.
    const int x = static_cast<int>(unitsX * icon.width / 256.0f);
    const int y = static_cast<int>(unitsY * icon.height / 256.0f);
    const uint32_t p = icon.at(x, y);
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
            static_cast<int>(p & 0xFF)};
}

bool Near(Argb c, uint32_t rgb, int tolerance = 3) {
    return std::abs(c.r - static_cast<int>(rgb >> 16)) <= tolerance &&
           std::abs(c.g - static_cast<int>((rgb >> 8) & 0xFF)) <= tolerance &&
           std::abs(c.b - static_cast<int>(rgb & 0xFF)) <= tolerance;
}

// The same places hold the same things at every size the desktop and the web ask for.
TEST(AppIcon, EverySizeShowsTheSameDrawing) {
    for (int size : {16, 32, 48, 64, 128, 192, 256, 512}) {
        const rw::Bitmap icon = PaintAppIcon(size);
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        EXPECT_EQ(At(icon, 1, 1).a, 0) << size << ": the rounded corner is clear";
        EXPECT_EQ(At(icon, 22, 128).a, 255) << size;
        EXPECT_TRUE(Near(At(icon, 22, 128), 0x2B2D42)) << size << ": the background";
        EXPECT_TRUE(Near(At(icon, 200, 50), 0xEDF2F4)) << size << ": the tile's face";
        if (size < 48) continue;  // below that a ball is a couple of blended pixels
        // The three balls along the groove: blue, pink, yellow.
        const Argb blue = At(icon, 84, 92), pink = At(icon, 128, 124), yellow = At(icon, 157, 168);
        EXPECT_TRUE(blue.b > blue.r + 60 && blue.b > blue.g) << size;
        EXPECT_TRUE(pink.r > pink.g + 60 && pink.b > pink.g) << size;
        EXPECT_TRUE(yellow.r > yellow.b + 60 && yellow.g > yellow.b + 60) << size;
    }
}

TEST(AppIcon, FullBleedFillsTheSquareAndKeepsTheArtInTheMiddle) {
    const rw::Bitmap icon = PaintAppIcon(192, AppIconShape::FULL_BLEED);
    for (auto [x, y] :
         {std::pair{1.0f, 1.0f}, {254.0f, 1.0f}, {1.0f, 254.0f}, {254.0f, 254.0f}, {128.0f, 24.0f}}) {
        const Argb c = At(icon, x, y);
        EXPECT_EQ(c.a, 255) << x << "," << y;
        EXPECT_TRUE(Near(c, 0x2B2D42)) << x << "," << y;
    }
    // Everything that is not background lies in the circle a platform's mask keeps (radius 40 %).
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            const float dx = x + 0.5f - 96.0f, dy = y + 0.5f - 96.0f;
            if (dx * dx + dy * dy <= 0.4f * 192 * 0.4f * 192) continue;
            ASSERT_TRUE(Near(At(icon, x * 256.0f / 192, y * 256.0f / 192), 0x2B2D42, 2)) << x << "," << y;
        }
    }
}

// Edge pixels are straight colour: a half-covered pixel of the background is the background's colour at
// half alpha, not a darkened (premultiplied) one that shows a dark fringe on a light panel.
TEST(AppIcon, SoftEdgesKeepTheirColour) {
    const rw::Bitmap icon = PaintAppIcon(256);
    int soft = 0;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 40; ++x) {
            const Argb c = At(icon, static_cast<float>(x), static_cast<float>(y));
            if (c.a == 0 || c.a == 255) continue;
            ++soft;
            // Eight bits of premultiplied colour leave faint pixels only so many shades.
            EXPECT_TRUE(Near(c, 0x2B2D42, 2 + 255 / c.a)) << x << "," << y << " alpha " << c.a;
        }
    }
    EXPECT_GT(soft, 10) << "the rounded corner is anti-aliased";
}

}  // namespace

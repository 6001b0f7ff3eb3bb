#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/Texture.h"

namespace {

// The chain of smaller copies, made when first asked for: its length is known beforehand, every level
// halves the one above (never below a pixel) down to 1 x 1, and each pixel is the average of its block.
TEST(TextureTest, TheChainOfSmallerCopiesHalvesDownToOnePixel) {
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{5, 3}, Case{64, 1}, Case{7, 16}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        auto texture = rw::Texture::FromPixels(
            c.width, c.height, std::vector<uint32_t>(static_cast<size_t>(c.width) * c.height, 0xFF808080u));
        ASSERT_TRUE(texture);
        const size_t expected = texture->levelCount();
        const auto& levels = texture->levels();
        ASSERT_EQ(levels.size(), expected);
        EXPECT_EQ(&levels.front(), &texture->base());
        for (size_t i = 1; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i].width, std::max(1, levels[i - 1].width / 2));
            EXPECT_EQ(levels[i].height, std::max(1, levels[i - 1].height / 2));
        }
        EXPECT_EQ(levels.back().width, 1);
        EXPECT_EQ(levels.back().height, 1);
        EXPECT_EQ(levels.back().pixels.front(), 0xFF808080u);
    }
}

TEST(TextureTest, ASmallerCopyAveragesItsBlocksAndLeavesTheFullSizeAsItWas) {
    // Opaque white and clear, side by side: the half-size pixel is half-covered white, premultiplied.
    auto texture = rw::Texture::FromPixels(2, 1, {0xFFFFFFFFu, 0x00000000u});
    ASSERT_TRUE(texture);
    const uint32_t* full = texture->base().pixels.data();
    ASSERT_EQ(texture->levels().size(), 2u);
    EXPECT_EQ(texture->levels()[1].pixels.front(), 0x80808080u);
    EXPECT_EQ(texture->base().pixels.data(), full);  // making the chain did not move the full size
    EXPECT_EQ(texture->base().pixels[0], 0xFFFFFFFFu);
    EXPECT_EQ(texture->base().pixels[1], 0x00000000u);
}

TEST(TextureTest, APicturePaintedOnFirstUseIsPaintedOnceWhenReadAndIsTheSameAsOnePaintedAtOnce) {
    auto colour = [](rw::Vec2 uv) { return rw::Vec4(uv.x, uv.y, 0.25f, uv.x); };
    int painted = 0;
    auto lazy = rw::Texture::GenerateOnFirstUse(7, 5, [&](rw::Vec2 uv) {
        ++painted;
        return colour(uv);
    });
    ASSERT_TRUE(lazy);
    EXPECT_EQ(lazy->width(), 7);
    EXPECT_EQ(lazy->height(), 5);
    const auto now = rw::Texture::Generate(7, 5, colour);
    EXPECT_EQ(lazy->levelCount(), now->levelCount());
    EXPECT_EQ(painted, 0);
    EXPECT_EQ(lazy->rowSpans().size(), 5u);  // any first read paints it
    EXPECT_EQ(painted, 35);
    EXPECT_EQ(lazy->base().pixels, now->base().pixels);
    ASSERT_EQ(lazy->levels().size(), now->levels().size());
    EXPECT_EQ(lazy->levels().back().pixels, now->levels().back().pixels);
    EXPECT_EQ(painted, 35);
    EXPECT_FALSE(rw::Texture::GenerateOnFirstUse(0, 5, colour));
}

}  // namespace

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/sdl/SdlPictureAtlas.h"

namespace {

constexpr int kAtlas = 128;

// An atlas on SDL's software renderer, whose pictures can be read back by copying the atlas whole onto
// the renderer's own surface.
class PictureAtlasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kAtlas, kAtlas, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        atlas = std::make_unique<rw::SdlPictureAtlas>(renderer, SDL_BLENDMODE_NONE, kAtlas);
    }
    void TearDown() override {
        atlas.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }

    static std::shared_ptr<const rw::Texture> Picture(int w, int h, uint32_t colour) {
        return rw::Texture::FromPremultiplied(rw::Bitmap(w, h, colour));
    }
    // The atlas pixel at (x, y).
    uint32_t At(int x, int y) {
        const auto white = atlas->White();
        SDL_SetTextureBlendMode(white->texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, white->texture, nullptr, nullptr);
        return static_cast<const uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x];
    }
    // The pixel at the top-left corner of a place, `dx`, `dy` inside it.
    uint32_t At(const rw::SdlPictureAtlas::Place& p, int dx = 0, int dy = 0) {
        return At(static_cast<int>(p.uv0.x * kAtlas) + dx, static_cast<int>(p.uv0.y * kAtlas) + dy);
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<rw::SdlPictureAtlas> atlas;
};

// A counter showing a new value every frame, beside a ball drawn every frame: the values make way for
// each other once the shelves are used up, the ball keeps its place, and nothing is emptied.
TEST_F(PictureAtlasTest, NewPicturesTakeThePlacesOfOnesNotDrawnLatelyAndTheOthersStay) {
    const auto ball = Picture(10, 10, 0xFF112233u);
    const auto first = atlas->Find(*ball);
    ASSERT_TRUE(first.has_value());
    std::vector<std::shared_ptr<const rw::Texture>> values;
    for (int frame = 0; frame < 400; ++frame) {
        values.push_back(Picture(12, 12, 0xFF000000u | static_cast<uint32_t>(frame + 1)));
        const auto value = atlas->Find(*values.back());
        ASSERT_TRUE(value.has_value()) << "frame " << frame;
        const auto again = atlas->Find(*ball);
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(again->uv0.x, first->uv0.x);
        EXPECT_EQ(again->uv0.y, first->uv0.y);
        if (frame % 50 == 49) {
            EXPECT_EQ(At(*value, 11, 11), 0xFF000000u | static_cast<uint32_t>(frame + 1)) << frame;
            EXPECT_EQ(At(*again, 5, 5), 0xFF112233u);
        }
        atlas->EndFrame();
    }
    EXPECT_EQ(atlas->emptied(), 0);
}

// A picture that finds no shelf and no old place empties the atlas at the end of the frame. A smaller
// picture in a larger old place has the rest of the place cleared; a picture larger than every old place
// finds none.
TEST_F(PictureAtlasTest, WithNoPlaceLeftTheAtlasIsEmptiedAndAnOldPlaceIsClearedAroundASmallerPicture) {
    std::vector<std::shared_ptr<const rw::Texture>> large;
    while (true) {
        large.push_back(Picture(20, 20, 0xFFFFFFFFu));
        if (!atlas->Find(*large.back())) break;
    }
    const size_t fit = large.size() - 1;
    atlas->EndFrame();
    ASSERT_EQ(atlas->emptied(), 1) << "every place was drawn from this frame";
    large.clear();
    for (size_t i = 0; i < fit; ++i) {
        large.push_back(Picture(20, 20, 0xFFFFFFFFu));
        ASSERT_TRUE(atlas->Find(*large.back()).has_value());
    }
    for (long frame = 0; frame <= rw::SdlPictureAtlas::STALE_FRAMES; ++frame)
        atlas->EndFrame();

    const auto small = Picture(8, 6, 0xFF00FF00u);
    const auto place = atlas->Find(*small);
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(At(*place, 7, 5), 0xFF00FF00u);
    EXPECT_EQ(At(*place, 8, 0), 0u) << "the old picture's pixels beside the new one are gone";
    EXPECT_EQ(At(*place, 0, 6), 0u);
    EXPECT_EQ(At(*place, 19, 19), 0u);

    const auto huge = Picture(40, 40, 0xFFFF0000u);
    EXPECT_FALSE(atlas->Find(*huge).has_value());
    atlas->EndFrame();
    EXPECT_EQ(atlas->emptied(), 2);
    EXPECT_TRUE(atlas->Find(*huge).has_value()) << "the emptied atlas takes it";
}

}  // namespace

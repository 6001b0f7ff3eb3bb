#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "RenderTestScene.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameContext.h"
#include "engine/render/ImpostorCache.h"
#include "engine/render/Rasterizer.h"

namespace {

using namespace rendertest;

// Draws one renderer alone, from pictures or triangle by triangle.
rw::Bitmap DrawAlone(RenderScene& s, const rw::MeshRenderer& r, rw::ImpostorCache* cache) {
    rw::DrawList list;
    rw::FrameContext frame{list, nullptr, 100, 100, s.camera->WorldToScreenMatrix(), 10.0f, cache};
    r.Draw(frame);
    rw::Bitmap out(100, 100, kBlackPx);
    rw::Rasterizer(out).Draw(list);
    return out;
}

int LargestDifference(const rw::Bitmap& a, const rw::Bitmap& b) {
    int worst = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        for (int shift = 0; shift < 24; shift += 8) {
            const int d = std::abs(static_cast<int>((a.pixels[i] >> shift) & 0xFF) -
                                   static_cast<int>((b.pixels[i] >> shift) & 0xFF));
            worst = std::max(worst, d);
        }
    }
    return worst;
}

// A picture is made for sizes a half pixel apart: a ball between two of them is drawn at the nearer, no more
// than a quarter pixel off, its edge pixels a little lighter or darker and nothing else changed.
TEST(ImpostorTest, AScreenAlignedMeshDrawnFromItsPictureLooksLikeTheMeshItself) {
    struct Case {
        float scale;
        int largestDifference;
    } const cases[] = {
        {3.7f, 2},    // 37 pixels across, its centre on a pixel corner: a size pictures are made at
        {3.83f, 40},  // 38.3 pixels across, drawn 38.5 across
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        RenderScene s;
        auto* ball = s.Square({0, 0, 0}, 1, kBlue);
        ball->mesh = rw::meshes::ShadedDisc();
        ball->transform().localScale = rw::Vec3(c.scale);
        rw::ImpostorCache cache;
        const rw::Bitmap pictured = DrawAlone(s, *ball, &cache);
        EXPECT_EQ(cache.size(), 1u);
        const rw::Bitmap drawn = DrawAlone(s, *ball, nullptr);
        EXPECT_LE(LargestDifference(pictured, drawn), c.largestDifference);
        int differing = 0;
        for (size_t i = 0; i < drawn.pixels.size(); ++i)
            differing += LargestDifference(rw::Bitmap(1, 1, pictured.pixels[i]),
                                           rw::Bitmap(1, 1, drawn.pixels[i])) > 2;
        EXPECT_LE(differing, 160) << "only the pixels of its rim, a ring 120 around, change";
    }
}

TEST(ImpostorTest, OnePicturePerColourAndSizeAndNoneForTexturedMaterials) {
    RenderScene s;
    rw::ImpostorCache cache;
    auto* a = s.Square({-2, 0, 0}, 1, kBlue);
    auto* b = s.Square({2, 0, 0}, 1, kBlue);
    auto* c = s.Square({0, 2, 0}, 1, kRed);
    for (auto* r : {a, b, c}) {
        r->mesh = rw::meshes::ShadedDisc();
        r->transform().localScale = rw::Vec3(0.4f);
        DrawAlone(s, *r, &cache);
    }
    EXPECT_EQ(cache.size(), 2u);                  // a and b share theirs
    b->transform().localScale = rw::Vec3(0.42f);  // a fifth of a pixel larger: the same picture
    DrawAlone(s, *b, &cache);
    EXPECT_EQ(cache.size(), 2u);
    b->transform().localScale = rw::Vec3(0.5f);
    DrawAlone(s, *b, &cache);
    EXPECT_EQ(cache.size(), 3u);
    c->MaterialInstance().texture = rw::Texture::FromPixels(1, 1, {0xFFFFFFFFu});
    DrawAlone(s, *c, &cache);
    EXPECT_EQ(cache.size(), 3u);
}

TEST(ImpostorTest, PicturesNotDrawnForAWhileAreForgotten) {
    RenderScene s;
    rw::ImpostorCache cache;
    auto* ball = s.Square({0, 0, 0}, 1, kBlue);
    ball->mesh = rw::meshes::ShadedDisc();
    DrawAlone(s, *ball, &cache);
    for (int i = 0; i < 200; ++i)
        cache.EndFrame();
    EXPECT_EQ(cache.size(), 0u);
}

TEST(ImpostorTest, ARendererWhosePictureWasForgottenGetsANewOne) {
    // The renderer remembers where its picture was found; once the cache has let it go, that memory must
    // not be followed.
    RenderScene s;
    rw::ImpostorCache cache;
    auto* ball = s.Square({0, 0, 0}, 1, kBlue);
    ball->mesh = rw::meshes::ShadedDisc();
    ball->transform().localScale = rw::Vec3(2.5f);
    const rw::Bitmap first = DrawAlone(s, *ball, &cache);
    EXPECT_EQ(DrawAlone(s, *ball, &cache).pixels, first.pixels);
    for (int i = 0; i < 200; ++i)
        cache.EndFrame();
    ASSERT_EQ(cache.size(), 0u);
    EXPECT_EQ(DrawAlone(s, *ball, &cache).pixels, first.pixels);
    EXPECT_EQ(cache.size(), 1u);
}

}  // namespace

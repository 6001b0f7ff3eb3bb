#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "engine/render/Meshes.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using namespace rendertest;

TEST(MaterialTest, ReplacingTheFirstMaterialRecoloursThatPartAndKeepsTheOthers) {
    RenderScene s;
    // A block part and a groove part: a tile's model.
    auto* tile = s.Square({0, 0, 0}, 1, kRed);
    tile->mesh = rw::meshes::Combine({rw::meshes::Quad({6, 6}), rw::meshes::Quad({2, 2})});
    tile->materials = {rw::Material::Colored(kRed), rw::Material::Colored(kGreen)};
    auto list = tile->materials;
    list[0] = rw::Material::Colored(kBlue);
    tile->materials = list;
    s.Draw();
    EXPECT_EQ(s.At(2.5f, 2.5f), kBluePx);
    EXPECT_EQ(s.At(0.2f, 0.2f), kGreenPx);

    tile->SetMaterial(rw::Material::Colored(kRed));
    ASSERT_EQ(tile->materials.size(), 2u);
    s.Draw();
    EXPECT_EQ(s.At(2.5f, 2.5f), kRedPx);
}

TEST(MaterialTest, TheRendererColourTintsAndFadesItsMaterial) {
    RenderScene s;
    auto* r = s.Square({0, 0, 0}, 4, rw::Vec4(1, 1, 1, 1));
    r->color = rw::Vec4(1, 0, 0, 0.5f);
    s.Draw();
    EXPECT_EQ(s.At(0.5f, 0.5f), 0xFF800000u);
}

TEST(MaterialTest, AnInstanceChangesOnlyItsOwnRenderer) {
    RenderScene s;
    auto shared = rw::Material::Colored(kRed);
    auto* a = s.Square({-2.5f, 0, 0}, 2, kRed);
    auto* b = s.Square({2.5f, 0, 0}, 2, kRed);
    a->materials = b->materials = {shared};
    a->MaterialInstance().color = kGreen;
    EXPECT_EQ(shared->color, kRed);
    EXPECT_EQ(&a->MaterialInstance(), a->material());  // the same copy on every call
    s.Draw();
    EXPECT_EQ(s.At(-2.5f, 0), kGreenPx);
    EXPECT_EQ(s.At(2.5f, 0), kRedPx);
}

// Mostly red or mostly green: the pattern is filtered, so pixels are near, not at, the texel colours.
bool Red(uint32_t px) {
    return ((px >> 16) & 0xFF) > 220 && ((px >> 8) & 0xFF) < 35;
}
bool Green(uint32_t px) {
    return ((px >> 8) & 0xFF) > 220 && ((px >> 16) & 0xFF) < 35;
}

TEST(MaterialTest, TheTextureOffsetScrollsARepeatingPattern) {
    // Two columns, red then green, across a quad 4 units wide: 2 units a column, centred at x = -1 and 1.
    auto stripes = rw::Texture::FromPixels(2, 1, {0xFFFF0000u, 0xFF00FF00u}, true);
    RenderScene s;
    auto* r = s.Square({0, 0, 0}, 1, rw::Vec4(1));
    r->mesh = rw::meshes::Quad({4, 4});
    r->MaterialInstance().texture = stripes;
    s.Draw();
    EXPECT_TRUE(Red(s.At(-1, 0)));
    EXPECT_TRUE(Green(s.At(1, 0)));
    // Half a repeat along: the columns trade places; far past the texture's edge it wraps round.
    r->MaterialInstance().textureOffset = {0.5f, 0};
    s.Draw();
    EXPECT_TRUE(Green(s.At(-1, 0)));
    EXPECT_TRUE(Red(s.At(1, 0)));
    r->MaterialInstance().textureOffset = {7.0f, 0};
    s.Draw();
    EXPECT_TRUE(Red(s.At(-1, 0)));
}

}  // namespace

namespace {

using namespace rendertest;

TEST(SpriteRendererTest, ASpriteCoversItsSizeInWorldUnitsAndFlips) {
    // 4 x 2 pixels at one pixel a unit: left half red, right half green.
    std::vector<uint32_t> px(8);
    for (int i = 0; i < 8; ++i)
        px[i] = (i % 4) < 2 ? 0xFFFF0000u : 0xFF00FF00u;
    auto sprite = rw::Sprite::Create(rw::Texture::FromPixels(4, 2, px), 1.0f);
    RenderScene s;
    auto* r = s.scene.CreateGameObject("Sprite")->AddComponent<rw::SpriteRenderer>();
    r->sprite = sprite;
    s.Draw();
    EXPECT_TRUE(Red(s.At(-1.5f, 0.5f)));
    EXPECT_TRUE(Green(s.At(1.5f, -0.5f)));
    EXPECT_EQ(s.At(0, 1.5f), kBlackPx);  // 2 units tall
    EXPECT_EQ(s.At(2.5f, 0), kBlackPx);  // 4 units wide
    r->flipX = true;
    s.Draw();
    EXPECT_TRUE(Green(s.At(-1.5f, 0.5f)));
    r->color = rw::Vec4(1, 1, 1, 0);
    s.Draw();
    EXPECT_EQ(s.At(-1.5f, 0.5f), kBlackPx);
}

}  // namespace

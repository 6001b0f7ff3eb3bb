#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "engine/render/Meshes.h"

namespace {

using namespace rendertest;

TEST(DrawOrderTest, NearerObjectsCoverFartherOnesWhateverTheOrderOfCreation) {
    RenderScene s;
    s.Square({0, 0, 1}, 4, kGreen);  // nearest
    s.Square({0, 0, -1}, 4, kBlue);  // farthest
    s.Square({0, 0, 0}, 4, kRed);
    s.Draw();
    EXPECT_EQ(s.At(0.5f, 0.5f), kGreenPx);
}

TEST(DrawOrderTest, SortingOrderComesBeforeDepthAndSceneOrderSettlesTies) {
    RenderScene s;
    s.Square({0, 0, 1}, 4, kGreen);
    s.Square({0, 0, -1}, 4, kBlue)->sortingOrder = 1;
    s.Square({3, 0, 0}, 4, kRed);  // same depth as the next: created first, so drawn first
    s.Square({4, 0, 0}, 4, kGreen);
    s.Draw();
    EXPECT_EQ(s.At(0.5f, 0.5f), kBluePx);
    EXPECT_EQ(s.At(2.5f, 0.5f), kGreenPx);
}

TEST(DrawOrderTest, DisabledRenderersAndInactiveObjectsAreNotDrawn) {
    RenderScene s;
    s.Square({0, 0, 0}, 4, kRed);
    s.Square({0, 0, 1}, 4, kGreen)->enabled = false;
    s.Square({0, 0, 2}, 4, kBlue)->gameObject().SetActive(false);
    s.Draw();
    EXPECT_EQ(s.At(0.5f, 0.5f), kRedPx);
    EXPECT_EQ(s.At(3.0f, 3.0f), kBlackPx);  // outside every square: the camera's background
}

// An object's renderers are drawn in the order they were added, past components that draw nothing; one
// destroyed on its own stops being drawn and leaves the others.
TEST(DrawOrderTest, AnObjectsRenderersDrawInOrderUntilOneIsDestroyedAlone) {
    RenderScene s;
    rw::MeshRenderer* under = s.Square({0, 0, 0}, 4, kRed);
    rw::GameObject& o = under->gameObject();
    o.AddComponent<rw::Component>();  // draws nothing
    auto* over = o.AddComponent<rw::MeshRenderer>();
    over->mesh = rw::meshes::Quad({2, 2});
    over->materials = {rw::Material::Colored(kGreen)};
    s.Draw();
    EXPECT_EQ(s.At(0.5f, 0.5f), kGreenPx);
    EXPECT_EQ(s.At(1.5f, 1.5f), kRedPx);

    rw::Destroy(over);
    s.scene.FlushDestroyed();
    s.Draw();
    EXPECT_EQ(s.At(0.5f, 0.5f), kRedPx);
    rw::Destroy(under);
    s.scene.FlushDestroyed();
    s.Draw();
    EXPECT_EQ(s.At(0.5f, 0.5f), kBlackPx);
}

TEST(DrawOrderTest, ATurnAboutXForeshortensAndATurnAboutZDoesNot) {
    RenderScene s;
    auto* tipped = s.Square({-2.5f, 0, 0}, 4, kRed);
    tipped->transform().SetLocalEulerAngles({60, 0, 0});  // 4 units tall seen as 2
    auto* turned = s.Square({2.5f, 0, 0}, 4, kGreen);
    turned->transform().SetLocalEulerAngles({0, 0, 90});
    s.Draw();
    EXPECT_EQ(s.At(-2.5f, 0.9f), kRedPx);
    EXPECT_EQ(s.At(-2.5f, 1.2f), kBlackPx);
    EXPECT_EQ(s.At(2.5f, 1.8f), kGreenPx);
}

TEST(DrawOrderTest, ScreenAlignedMeshesKeepTheirLookWhenTheObjectTurns) {
    RenderScene still, rolled;
    for (RenderScene* s : {&still, &rolled}) {
        auto* ball = s->Square({0, 0, 0}, 1, kRed);
        ball->mesh = rw::meshes::ShadedDisc();
        ball->transform().localScale = rw::Vec3(6.0f);
    }
    rolled.scene.roots().back()->gameObject().transform().SetLocalEulerAngles({0, 0, 73});
    EXPECT_EQ(still.Draw().pixels, rolled.Draw().pixels);
    // The highlight is toward the top-left, the shade toward the bottom-right.
    const uint32_t lit = still.At(-1.0f, 1.0f), shaded = still.At(1.5f, -1.5f);
    EXPECT_GT((lit >> 8) & 0xFF, (shaded >> 8) & 0xFF);
}

}  // namespace

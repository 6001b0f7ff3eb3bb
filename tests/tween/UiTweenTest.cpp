/*
 * Checks the tweens that move a rect's anchors and position, and the fades of texts, images and
 * sprites. Each test starts several tweens together, steps the scene by hand and compares the
 * fields on the way or at the end.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTweens.h"
#include "engine/ui/Text.h"
#include "support/TweenScene.h"

namespace rw {
namespace {

TEST(UiTween, AnchorsAndAnchoredYMoveToTheirTargetsWithDelays) {
    test::TweenScene world;
    auto* rect = world.Object("Container")->AddComponent<RectTransform>();
    rect->anchorMin = {-1, 0};
    rect->anchorMax = {0, 1};
    rect->anchoredPosition = {30, 0};
    bool shown = false;
    // Both anchors get the same delay and length, so the completion on the second one stands for
    // the pair.
    RectTweens::AnchorMin(*rect, Vec2(0, 0), 0.5f).SetDelay(0.5f);
    RectTweens::AnchorMax(*rect, Vec2(1, 1), 0.5f).SetDelay(0.5f).OnComplete([&] { shown = true; });
    RectTweens::AnchorPosY(*rect, -95.0f, 0.5f);
    world.Seconds(0.5);
    // The undelayed move ends at 0.5 s and changes y alone; x keeps its 30.
    EXPECT_EQ(rect->anchoredPosition, Vec2(30, -95));
    EXPECT_NEAR(rect->anchorMin.x, -1.0f, 1e-4f);  // the delayed ones are only just starting
    world.Seconds(0.25);
    EXPECT_NEAR(rect->anchorMin.x, -0.25f, 1e-4f);  // out-quad at half time: three quarters of the way
    EXPECT_FALSE(shown);
    world.Seconds(0.25);
    EXPECT_EQ(rect->anchorMin, Vec2(0, 0));
    EXPECT_EQ(rect->anchorMax, Vec2(1, 1));
    EXPECT_TRUE(shown);
}

TEST(UiTween, FadesTextsImagesAndSprites) {
    test::TweenScene world;
    GameObject* o = world.Object("Panel");
    auto* text = o->AddComponent<Text>();
    auto* image = o->AddComponent<Image>();
    auto* sprite = world.Object("Sprite")->AddComponent<SpriteRenderer>();
    Tween::Fade(*text, 0.0f, 0.5f);
    Tween::Fade(*image, 0.4f, 1.0f);
    // A fade of zero length has to land on its end value as well, next to ones that take 0.5 and 1
    // s.
    Tween::Fade(*sprite, 0.0f, 0.0f);
    world.Seconds(1.0);
    EXPECT_FLOAT_EQ(text->color.a, 0.0f);
    EXPECT_FLOAT_EQ(image->color.a, 0.4f);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.0f);
    // The fade writes the alpha and leaves red at 1.
    EXPECT_FLOAT_EQ(image->color.r, 1.0f);
}

}  // namespace
}  // namespace rw

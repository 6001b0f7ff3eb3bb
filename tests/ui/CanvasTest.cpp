#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/ReadyTextures.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// A screen kept hidden and made ready ahead, its work run piece by piece, shows for the first time without
// painting its picture, setting a glyph or opening a font, with a number it did not have when it was made
// ready; the GPU is asked to make its picture ahead as well. Work left over for a screen that is gone does
// nothing.
TEST(CanvasTest, AHiddenScreenMadeReadyAheadShowsWithoutPaintingOrSettingLetters) {
    rw::TextRasterizer& fonts = rw::DefaultTextRasterizer();
    if (!fonts.available()) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    const int savedW = rw::Screen::width, savedH = rw::Screen::height;
    rw::Screen::width = 108;  // a tenth of the reference resolution
    rw::Screen::height = 192;
    rw::Scene scene{"screens"};
    rw::GameObject* root = scene.CreateGameObject("Result");
    rw::Canvas* canvas = root->AddComponent<rw::Canvas>();
    root->AddComponent<rw::RectTransform>()->Stretch();

    int painted = 0;
    auto picture = rw::Texture::GenerateOnFirstUse(16, 16, [&](rw::Vec2) {
        ++painted;
        return rw::Vec4(1, 0.8f, 0, 1);
    });
    rw::GameObject* star = scene.CreateGameObject("Star", &root->transform());
    star->AddComponent<rw::RectTransform>()->SetPoint({0.5f, 0.6f}, {0, 0}, {300, 300});
    star->AddComponent<rw::Image>()->sprite = rw::Sprite::Create(picture, 16.0f);
    rw::GameObject* again = scene.CreateGameObject("Again", &root->transform());
    again->AddComponent<rw::RectTransform>()->SetPoint({0.2f, 0.6f}, {0, 0}, {100, 100});
    again->AddComponent<rw::Image>()->sprite = rw::Sprite::Create(picture, 16.0f);
    rw::GameObject* count = scene.CreateGameObject("Count", &root->transform());
    count->AddComponent<rw::RectTransform>()->SetPoint({0.5f, 0.3f}, {0, 0}, {900, 400});
    auto* text = count->AddComponent<rw::Text>();
    text->fontSize = 370.0f;  // 37 pixels: a size no other test uses
    text->text = "+ 0";
    root->SetActive(false);

    rw::TakeTexturesToKeepReady();
    std::vector<std::function<void()>> work = canvas->WorkToShow();
    EXPECT_EQ(work.size(), 2u) << "the picture shown twice is painted once, and the text";
    EXPECT_EQ(painted, 0) << "nothing is done before the work runs";
    for (auto& piece : work)
        piece();
    EXPECT_EQ(painted, 16 * 16);
    const auto asked = rw::TakeTexturesToKeepReady();
    EXPECT_TRUE(std::any_of(asked.begin(), asked.end(), [&](const auto& t) { return t.lock() == picture; }));

    const rw::TextStats before = fonts.stats();
    for (int frame = 0; frame < 200; ++frame)  // long after: lines and passing fonts are let go
        fonts.EndFrame();
    text->text = "+ 7";
    root->SetActive(true);
    rw::FrameRenderer renderer;
    rw::Bitmap frame;
    renderer.Render(scene, frame);
    EXPECT_EQ(painted, 16 * 16);
    EXPECT_EQ(fonts.stats().glyphs, before.glyphs);
    EXPECT_EQ(fonts.stats().fonts, before.fonts);
    EXPECT_GT(fonts.stats().lines, before.lines) << "the screen was drawn";
    std::vector<std::function<void()>> leftOver = canvas->WorkToShow();
    scene.Destroy(count);
    scene.FlushDestroyed();
    for (auto& piece : leftOver)
        piece();
    rw::Screen::width = savedW;
    rw::Screen::height = savedH;
}

}  // namespace

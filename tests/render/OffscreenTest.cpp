/*
 * Exercises the offscreen backend through real draws: a frame survives a round trip through a PNG
 * file, a bad path gives a failed result, and the surface dictates the screen size. The last test
 * installs the backend in an application and lets one tick do the drawing.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "RenderTestScene.h"
#include "engine/app/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/PngFile.h"

namespace {

using namespace rendertest;

TEST(OffscreenTest, APngIsWrittenAtTheSurfaceSizeWithTheFrameInIt) {
    RenderScene s;
    // Covers x from -4.5 to -0.5, left of centre, so a mirrored picture would not match the frame.
    s.Square({-2.5f, 0, 0}, 4, kRed);
    s.Draw();
    const auto path = std::filesystem::temp_directory_path() / "rollway-offscreen-test.png";
    ASSERT_TRUE(s.offscreen.SavePng(path.string()));
    const auto png = rw::LoadPng(path.string());
    // Removed before the assertion, which would leave the test early and the file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(png->width, 100);
    EXPECT_EQ(png->height, 100);
    EXPECT_EQ(png->pixels, s.offscreen.frame().pixels);
}

TEST(OffscreenTest, AnUnwritablePathFailsWithoutACrash) {
    RenderScene s;
    s.Draw();
    EXPECT_FALSE(s.offscreen.SavePng("/nonexistent-folder/frame.png"));
    EXPECT_FALSE(rw::LoadPng("/nonexistent-folder/frame.png").has_value());
}

TEST(OffscreenTest, TheSurfaceKeepsItsSizeWhenTheScreenSizeChanges) {
    RenderScene s;
    rw::Screen::width = 300;
    rw::Screen::height = 20;
    s.Draw();
    EXPECT_EQ(s.offscreen.frame().width, 100);
    // Drawing has overwritten the 300 set above with the surface's width.
    EXPECT_EQ(rw::Screen::width, 100);
}

TEST(OffscreenTest, TheFrameLoopDrawsThroughTheBackendAsItsLastStage) {
    rw::Application app;
    rw::SceneManager::Register("offscreen-loop", [](rw::Scene& scene) {
        rw::GameObject* cam = scene.CreateGameObject("Camera");
        cam->AddComponent<rw::Camera>()->backgroundColor = {0, 0, 1, 1};
    });
    auto backend = std::make_unique<rw::OffscreenBackend>(16, 16);
    // Taken before the move empties the unique_ptr; the frame is read through it after the tick.
    auto* offscreen = backend.get();
    app.SetRenderBackend(std::move(backend));
    rw::SceneManager::LoadScene("offscreen-loop");
    app.Tick(1.0f / 60);
    EXPECT_EQ(offscreen->frame().at(8, 8), kBluePx);
}

}  // namespace

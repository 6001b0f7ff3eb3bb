#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Screen.h"

namespace {

class CameraTest : public ::testing::Test {
  protected:
    void TearDown() override {
        rw::Screen::width = 540;
        rw::Screen::height = 960;
    }
    rw::Scene scene{"camera"};
    rw::Camera* camera = scene.CreateGameObject("Camera")->AddComponent<rw::Camera>();
};

// A window resized narrower than a phone keeps the play field's width in view by showing more height; a
// wider one keeps the height and shows more width.
TEST_F(CameraTest, AMinimumWidthStaysInViewOnANarrowScreen) {
    camera->orthographicSize = 11.0f;
    camera->minimumWorldWidth = 12.4f;
    struct Case {
        int width, height;
        float shownWidth, shownHeight;
    };
    const Case cases[] = {
        {540, 960, 12.4f, 12.4f * 960 / 540},  // just narrower than 12.4 at this height
        {300, 960, 12.4f, 12.4f * 960 / 300},
        {1080, 960, 22.0f * 1080 / 960, 22.0f},
        {960, 1920, 12.4f, 12.4f * 1920 / 960},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        rw::Screen::width = c.width;
        rw::Screen::height = c.height;
        const float upp = camera->UnitsPerPixel();
        EXPECT_NEAR(upp * c.width, c.shownWidth, 1e-3f);
        EXPECT_NEAR(upp * c.height, c.shownHeight, 1e-3f);
        // Pointer and drawing agree: a world point maps to a pixel and back.
        const rw::Vec3 p = camera->ScreenToWorld(camera->WorldToScreen({6.0f, -4.0f, 0.0f}));
        EXPECT_NEAR(p.x, 6.0f, 1e-3f);
        EXPECT_NEAR(p.y, -4.0f, 1e-3f);
    }
}

}  // namespace

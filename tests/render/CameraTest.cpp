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

// The frame's camera is the first enabled one on an active object, in hierarchy order (roots in creation
// order, each depth first) whatever order the cameras were made in, in its own scene only.
TEST(CameraLookup, TheFirstShowingCameraInHierarchyOrderOfItsOwnScene) {
    struct Case {
        const char* what;
        bool firstEnabled, firstActive, secondParentActive, destroyFirst;
        int expected;  // 1, 2, or 0 for none
    };
    const Case cases[] = {
        {"both show", true, true, true, false, 1},
        {"first disabled", false, true, true, false, 2},
        {"first inactive", true, false, true, false, 2},
        {"first destroyed", true, true, true, true, 2},
        {"second's parent inactive", true, true, false, false, 1},
        {"none shows", false, true, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rw::Scene other("other");
        other.CreateGameObject("Elsewhere")->AddComponent<rw::Camera>();
        rw::Scene scene("lookup");
        rw::GameObject* firstObject = scene.CreateGameObject("First");
        rw::GameObject* parent = scene.CreateGameObject("Parent");
        rw::GameObject* secondObject = scene.CreateGameObject("Second", &parent->transform());
        // Made first, but below a later root.
        rw::Camera* second = secondObject->AddComponent<rw::Camera>();
        rw::Camera* first = firstObject->AddComponent<rw::Camera>();
        first->enabled = c.firstEnabled;
        firstObject->SetActive(c.firstActive);
        parent->SetActive(c.secondParentActive);
        if (c.destroyFirst) scene.Destroy(firstObject);
        rw::Camera* expected = c.expected == 1 ? first : c.expected == 2 ? second : nullptr;
        EXPECT_EQ(rw::Camera::FirstIn(scene), expected);
        scene.FlushDestroyed();
        EXPECT_EQ(rw::Camera::FirstIn(scene), expected) << "once the frame has ended";
    }
}

}  // namespace

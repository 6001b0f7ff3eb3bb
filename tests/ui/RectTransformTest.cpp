#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

// A screen rectangle in pixels, origin top-left: left, top, right, bottom.
struct PixelRect {
    float left, top, right, bottom;
};

class RectTransformTest : public ::testing::Test {
  protected:
    void SetScreen(int w, int h) {
        rw::Screen::width = w;
        rw::Screen::height = h;
    }
    void TearDown() override { SetScreen(_savedW, _savedH); }

    rw::RectTransform* AddRect(rw::Transform& parent) {
        return scene.CreateGameObject("Rect", &parent)->AddComponent<rw::RectTransform>();
    }
    static PixelRect OnScreen(const rw::RectTransform& r) {
        rw::Vec2 c[4];
        r.GetScreenCorners(c);
        // Lower-left first, counter-clockwise: c[0] is bottom-left, c[2] top-right on screen.
        return {c[0].x, c[2].y, c[2].x, c[0].y};
    }

    rw::Scene scene{"ui"};
    rw::Canvas* canvas = scene.CreateGameObject("Canvas")->AddComponent<rw::Canvas>();

  private:
    int _savedW = rw::Screen::width, _savedH = rw::Screen::height;
};

void ExpectRect(const PixelRect& actual, const PixelRect& expected) {
    EXPECT_NEAR(actual.left, expected.left, 0.01f);
    EXPECT_NEAR(actual.top, expected.top, 0.01f);
    EXPECT_NEAR(actual.right, expected.right, 0.01f);
    EXPECT_NEAR(actual.bottom, expected.bottom, 0.01f);
}

TEST_F(RectTransformTest, AnchorsResolveToTheSameLayoutAtEverySizeOfTheReferenceShape) {
    // A full-screen block, a corner button 95 units below the top-left corner, a band between anchors and
    // a child pinned to its parent's upper-right corner.
    auto* full = AddRect(canvas->transform());
    full->Stretch();
    auto* corner = AddRect(canvas->transform());
    corner->SetPoint({0, 1}, {0, -95}, {120, 120});
    corner->pivot = {0, 1};
    auto* band = AddRect(canvas->transform());
    band->SetAnchors({0.2f, 0.8f}, {0.8f, 0.875f});
    band->sizeDelta = {0, 0};
    auto* badge = AddRect(band->transform());
    badge->SetPoint({1, 1}, {-10, -10}, {40, 40});
    badge->pivot = {1, 1};

    struct Case {
        int w, h;
        float s;  // pixels per canvas unit
    };
    for (Case c : {Case{540, 960, 0.5f}, Case{1080, 1920, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        SetScreen(c.w, c.h);
        canvas->Layout();
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.s);
        const float W = static_cast<float>(c.w), H = static_cast<float>(c.h);
        ExpectRect(OnScreen(*full), {0, 0, W, H});
        ExpectRect(OnScreen(*corner), {0, 95 * c.s, 120 * c.s, 215 * c.s});
        ExpectRect(OnScreen(*band), {0.2f * W, 0.125f * H, 0.8f * W, 0.2f * H});
        ExpectRect(OnScreen(*badge),
                   {0.8f * W - 50 * c.s, 0.125f * H + 10 * c.s, 0.8f * W - 10 * c.s, 0.125f * H + 50 * c.s});
    }
}

TEST_F(RectTransformTest, AnotherAspectGrowsTheCanvasAlongTheLongerSide) {
    // A square window: matched half by width and half by height, the canvas is wider than 1080 units.
    SetScreen(1000, 1000);
    canvas->Layout();
    const float s = canvas->scaleFactor();
    EXPECT_NEAR(s, std::sqrt((1000.0f / 1080.0f) * (1000.0f / 1920.0f)), 1e-5f);
    EXPECT_NEAR(canvas->rect().width(), 1000.0f / s, 1e-3f);

    auto* bottomCentre = AddRect(canvas->transform());
    bottomCentre->SetPoint({0.5f, 0}, {0, 100}, {200, 100});
    canvas->Layout();
    ExpectRect(OnScreen(*bottomCentre), {500 - 100 * s, 1000 - 150 * s, 500 + 100 * s, 1000 - 50 * s});
}

TEST_F(RectTransformTest, WorldPositionOfAnElementIsItsPlaceOnTheScreenInPixelsWithYUp) {
    SetScreen(540, 960);
    auto* r = AddRect(canvas->transform());
    r->SetPoint({0.5f, 1}, {0, -100}, {10, 10});
    canvas->Layout();
    const rw::Vec3 p = r->transform().position();
    EXPECT_NEAR(p.x, 270.0f, 1e-3f);
    EXPECT_NEAR(p.y, 960.0f - 50.0f, 1e-3f);
}

TEST_F(RectTransformTest, AMoveOfTheTransformIsKeptByTheNextLayout) {
    SetScreen(540, 960);
    auto* r = AddRect(canvas->transform());
    r->SetPoint({0.5f, 0.5f}, {0, 0}, {100, 100});
    canvas->Layout();
    // Moving the world position up 150 pixels (a rising praise text) is 300 canvas units at this size.
    const rw::Vec3 p = r->transform().position();
    r->transform().SetPosition(p + rw::Vec3(0, 150, 0));
    canvas->Layout();
    EXPECT_NEAR(r->anchoredPosition.y, 300.0f, 1e-3f);
    EXPECT_NEAR(r->transform().position().y, p.y + 150.0f, 1e-3f);
    // The anchors still drive it afterwards.
    r->anchoredPosition.y = 0;
    canvas->Layout();
    EXPECT_NEAR(r->transform().position().y, p.y, 1e-3f);
}

// A copy of an element placed under another parent (a diamond icon's copy flying over the whole screen)
// stays where it was put, whatever anchors it brought from its first parent.
TEST_F(RectTransformTest, AnElementMovedUnderAnotherParentStaysWhereItIs) {
    SetScreen(540, 960);
    auto* box = AddRect(canvas->transform());
    box->SetPoint({0, 1}, {300, -200}, {400, 200});
    auto* r = AddRect(box->transform());
    r->SetPoint({1, 0}, {-50, 50}, {90, 90});
    canvas->Layout();
    for (bool worldPositionStays : {true, false}) {
        r->transform().SetParent(&box->transform(), false);
        canvas->Layout();
        r->transform().SetParent(&canvas->transform(), worldPositionStays);
        r->transform().SetPosition({123, 456, 0});
        canvas->Layout();
        EXPECT_NEAR(r->transform().position().x, 123.0f, 1e-3f);
        EXPECT_NEAR(r->transform().position().y, 456.0f, 1e-3f);
        canvas->Layout();
        EXPECT_NEAR(r->transform().position().y, 456.0f, 1e-3f) << "and stays at the next layout";
    }
}

TEST_F(RectTransformTest, HitTestFollowsTheRectangle) {
    SetScreen(540, 960);
    auto* r = AddRect(canvas->transform());
    r->SetPoint({0, 1}, {100, -100}, {100, 100});  // 25..75 pixels from the top-left corner
    canvas->Layout();
    EXPECT_TRUE(r->ContainsScreenPoint({50, 50}));
    EXPECT_TRUE(r->ContainsScreenPoint({26, 74}));
    EXPECT_FALSE(r->ContainsScreenPoint({80, 50}));
    EXPECT_FALSE(r->ContainsScreenPoint({50, 20}));
}

}  // namespace

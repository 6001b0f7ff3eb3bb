/*
 * Checks that a panel drawn by a long-lived backend matches, pixel for pixel, the same scene drawn
 * by a new renderer after its size, place or corners change. Each case builds its own scene, draws
 * it twice, applies one change and compares the two results.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

// A rounded panel on a canvas the size of a 108 x 192 target (a tenth of the reference resolution).
struct PanelScene {
    PanelScene() : offscreen(108, 192) {
        rw::GameObject* c = scene.CreateGameObject("Canvas");
        c->AddComponent<rw::Canvas>();
        c->AddComponent<rw::RectTransform>()->Stretch();
        rw::GameObject* o = scene.CreateGameObject("Panel", &c->transform());
        rect = o->AddComponent<rw::RectTransform>();
        // 600 x 400 units are 60 x 40 pixels here, centred on the target.
        rect->SetPoint({0.5f, 0.5f}, {0, 0}, {600, 400});
        panel = o->AddComponent<rw::Image>();
        panel->color = {1, 0.5f, 0, 1};
        panel->cornerRadius = 80;
    }
    ~PanelScene() {
        rw::Screen::width = savedW;
        rw::Screen::height = savedH;
    }
    std::vector<uint32_t> Kept() {
        offscreen.Draw(scene);
        return offscreen.frame().pixels;
    }
    std::vector<uint32_t> Afresh() {
        // Made for this one frame, this renderer holds nothing from earlier draws, so its pixels
        // serve as the reference.
        rw::FrameRenderer fresh(nullptr);
        rw::Bitmap out(108, 192);
        fresh.Render(scene, out);
        return out.pixels;
    }

    // Declared first, so the old screen size is read before the scene and backend are built; the
    // destructor puts it back for later tests.
    int savedW = rw::Screen::width, savedH = rw::Screen::height;
    rw::Scene scene{"panel"};
    rw::OffscreenBackend offscreen;
    rw::RectTransform* rect = nullptr;
    rw::Image* panel = nullptr;
};

// The panel keeps its rounded shape between frames; a change of size, corner or place shows at once.
TEST(ImageTest, APanelsKeptShapeFollowsItsRectangleAndCorners) {
    struct Case {
        std::string name;
        std::function<void(PanelScene&)> change;
    };
    const std::vector<Case> cases = {
        {"grows",
         [](PanelScene& p) {
             p.rect->sizeDelta = {900, 1200};
         }},
        {"moves",
         [](PanelScene& p) {
             p.rect->anchoredPosition = {-150, 300};
         }},
        {"rounder corners", [](PanelScene& p) { p.panel->cornerRadius = 190; }},
        {"square corners", [](PanelScene& p) { p.panel->cornerRadius = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelScene p;
        p.Kept();
        // The second draw is the one compared, so the panel's shape has already had a frame in
        // which to be kept.
        const std::vector<uint32_t> before = p.Kept();
        c.change(p);
        const std::vector<uint32_t> after = p.Kept();
        // Guards against a change that shows nothing, which would let the comparison below pass
        // without testing anything.
        EXPECT_NE(after, before);
        EXPECT_EQ(after, p.Afresh());
    }
}

}  // namespace

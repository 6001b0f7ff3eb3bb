#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Rect.h"

namespace rw {

class Scene;

// A screen overlay drawn over the world. Its elements are laid out in canvas units at a reference
// resolution and scaled to the screen, so a 1080 x 1920 layout fills a 540 x 960 window at half size.
//
// The canvas object is a root of the scene. Its transform maps canvas units to screen pixels with y up
// and the origin at the lower-left corner (the "world" space of UI elements): a UI element's world
// position is its place on the screen in pixels. Canvases draw by sortingOrder, then in scene order.
class Canvas : public Component {
  public:
    Vec2 referenceResolution{1080, 1920};
    // 0 scales by the width ratio, 1 by the height ratio, in between a logarithmic blend of the two.
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas rectangle in its own local space (canvas units, centred on the origin).
    Rect rect() const;

    // Places the canvas over the screen and every rectangle below it. Runs on Awake, Start, every Update
    // and before each drawn frame; call it directly to see a change of anchors at once.
    void Layout();

    // What the canvas would cost the first time it shows, as work to do ahead: one piece a picture (painted,
    // and made on a GPU) and one a text (its letters set at their size, a number's other digits with them).
    // For a screen kept hidden until a moment that must not stall, such as a result appearing: the pieces
    // can be spread over frames while nothing much happens. Each is safe to run after the canvas is gone.
    std::vector<std::function<void()>> WorkToShow() const;

    // Also makes the scene's canvas overlay, through which the frame draws every canvas.
    void Awake() override;
    void Start() override { Layout(); }
    void Update() override { Layout(); }

    // Active canvases at the root of the scene, in drawing order (the last one is on top).
    static std::vector<Canvas*> InDrawOrder(Scene& scene);
    // Lays out every canvas of the scene.
    static void LayoutAll(Scene& scene);

    // Screen pixels (origin top-left, y down) to UI world space (origin lower-left, y up) and back.
    static Vec2 ScreenToUi(Vec2 screen);
    static Vec2 UiToScreen(Vec2 ui);
};

}  // namespace rw

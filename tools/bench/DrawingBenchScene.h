#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/OffscreenBackend.h"

namespace rw {
class Application;
class Scene;
}  // namespace rw

namespace rw::bench {

// Registers the scene below as "drawing-bench", to be loaded like any other (the browser build shows it
// to measure its drawing).
inline constexpr const char* kDrawingBenchScene = "drawing-bench";
void RegisterDrawingBenchScene(int balls, uint32_t seed = 1);

// The drawing benchmark's scene: a board of 5 x 6 tiles with grooves, doors and labels, a cup with its
// counter, `balls` shaded balls of five colours (diameters 0.2 to 0.45 from the seed) over the board, and
// the in-game canvas (level banner, settings button, a text). Drawn to an offscreen surface, or run
// headless with no backend at all.
class DrawingBenchScene {
  public:
    DrawingBenchScene(int balls, int width, int height, uint32_t seed = 1);
    ~DrawingBenchScene();
    DrawingBenchScene(const DrawingBenchScene&) = delete;
    DrawingBenchScene& operator=(const DrawingBenchScene&) = delete;

    // One frame drawn to the offscreen surface.
    void Draw();
    // The frame's draw lists alone, as a backend that draws them on the GPU builds them (no pixel filled).
    void BuildLists();
    // One headless frame of the frame loop (no backend: nothing is drawn).
    void TickHeadless();

    const Bitmap& frame() const { return _offscreen.frame(); }

  private:
    // First: the surface sets the screen's size in the application's engine context.
    std::unique_ptr<Application> _app;
    OffscreenBackend _offscreen;
    FrameRenderer _lists;
};

}  // namespace rw::bench

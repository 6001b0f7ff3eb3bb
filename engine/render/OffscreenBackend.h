#pragma once

#include <string>

#include "engine/render/Bitmap.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderBackend.h"

namespace rw {

// Draws every frame into a bitmap in memory, for screenshots, tests and benchmarks. Making one sets the
// screen size to its own.
class OffscreenBackend final : public RenderBackend {
  public:
    OffscreenBackend(int width, int height);

    void Draw(Scene& scene) override;

    const Bitmap& frame() const { return _frame; }
    const FrameRenderer& renderer() const { return _renderer; }
    // The last frame as a PNG file; false when it cannot be written.
    bool SavePng(const std::string& path) const;

  private:
    FrameRenderer _renderer;
    Bitmap _frame;
};

}  // namespace rw

#pragma once

#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"

namespace rw {

// Draws the Rope on its object as a cord through its segments, from anchor to anchor: one line per part
// still joined, so a torn rope shows two ends hanging from their anchors.
class RopeRenderer : public Renderer {
  public:
    LineStyle style;

    void Draw(FrameContext& frame) const override;
};

}  // namespace rw

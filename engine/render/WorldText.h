#pragma once

#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/TextDrawing.h"

namespace rw {

class Camera;

// A text label in the world ("x5" on a door, a glass's counter), drawn at its object's transform in the
// world's depth order. Sizes are world units; `color` (from Renderer) is the letters' colour. Counters
// keep their value in `text`, so it is a plain string to read back.
class WorldText : public Renderer, public TextStyle {
  public:
    WorldText() { fontSize = 0.6f; }

    std::string text;
    // Box the text is aligned in, centred on the object (zero: aligned around the object's position).
    Vec2 boxSize{0, 0};

    void Draw(FrameContext& frame) const override;
    // Sets `letters` ahead at the size this label is drawn at through `camera` from where it is now, and
    // keeps them: a counter's digits first shown in the middle of play then cost no font work.
    void Prepare(const std::string& letters, const Camera& camera) const;
};

}  // namespace rw

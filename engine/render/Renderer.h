#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rw {

struct FrameContext;

// Something drawn in the world. Disabled renderers (and renderers on inactive objects) are not drawn.
// The world is drawn back to front: by sortingOrder, then by the object's world z (the camera looks
// along -z, so a larger z is nearer), then in scene order.
class Renderer : public Component {
  public:
    // Multiplies the colour of everything this renderer draws (alpha fades it).
    Vec4 color{1, 1, 1, 1};
    int sortingOrder = 0;

    // Appends this renderer's triangles for the frame.
    virtual void Draw(FrameContext& frame) const = 0;

    const Renderer* AsRenderer() const final { return this; }
};

}  // namespace rw

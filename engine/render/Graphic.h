#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rw {

struct FrameContext;

// Something a canvas draws: an image or a text. Graphics draw in scene order (parents before children),
// inside their object's RectTransform. Disabled graphics, or graphics on inactive objects, are not drawn.
class Graphic : public Component {
  public:
    Vec4 color{1, 1, 1, 1};

    // Appends this graphic's triangles; `toScreen` maps its local space to screen pixels.
    virtual void Draw(FrameContext& frame, const Mat4& toScreen) const = 0;

    const Graphic* AsGraphic() const final { return this; }
};

}  // namespace rw

#pragma once

#include <memory>

#include "engine/core/Rect.h"
#include "engine/render/Graphic.h"
#include "engine/render/Shapes.h"
#include "engine/render/Sprite.h"

namespace rw {

// A filled rectangle on a canvas: its RectTransform's rectangle in `color`, or the sprite stretched over
// it and tinted by `color`. Rounded corners (canvas units) make panels and buttons without a sprite.
class Image : public Graphic {
  public:
    std::shared_ptr<const Sprite> sprite;
    // Fits the sprite inside the rectangle without stretching it.
    bool preserveAspect = false;
    float cornerRadius = 0.0f;

    void Draw(FrameContext& frame, const Mat4& toScreen) const override;
    std::unique_ptr<Component> CloneComponent() const override { return std::make_unique<Image>(*this); }

  private:
    // The rounded shape drawn last, made again only when its rectangle, radius or detail changes.
    mutable ShapeTriangles _shape;
    mutable Rect _shapeRect{};
    mutable float _shapeRadius = -1.0f;
    mutable int _shapeSegments = 0;
};

}  // namespace rw

#pragma once

#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace rw {

// Draws a sprite in the world at its object's transform, tinted by `color`.
class SpriteRenderer : public Renderer {
  public:
    std::shared_ptr<const Sprite> sprite;
    bool flipX = false;
    bool flipY = false;

    void Draw(FrameContext& frame) const override;
    std::unique_ptr<Component> CloneComponent() const override {
        return std::make_unique<SpriteRenderer>(*this);
    }
};

}  // namespace rw

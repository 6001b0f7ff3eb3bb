#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace rw {

// A picture to place in the world or on a canvas: a texture, how many of its pixels make one world unit,
// and the point (normalised, 0, 0 lower-left) that sits at the object's position.
struct Sprite {
    std::shared_ptr<const Texture> texture;
    float pixelsPerUnit = 100.0f;
    Vec2 pivot{0.5f, 0.5f};

    // Size in world units.
    Vec2 size() const {
        if (!texture || pixelsPerUnit <= 0) return {0, 0};
        return Vec2(static_cast<float>(texture->width()), static_cast<float>(texture->height())) /
               pixelsPerUnit;
    }

    static std::shared_ptr<Sprite> Create(std::shared_ptr<const Texture> texture,
                                          float pixelsPerUnit = 100.0f) {
        auto s = std::make_shared<Sprite>();
        s->texture = std::move(texture);
        s->pixelsPerUnit = pixelsPerUnit;
        return s;
    }
};

}  // namespace rw

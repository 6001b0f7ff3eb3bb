#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace rw {

// Draws many round things at once without an object each (the balls of a pile, the balls in a cup):
// copies of one screen-aligned mesh of diameter 1, or of one square picture, at points of its object's
// space, each with its own diameter and tint. Drawn as the same mesh on an object of its own would be:
// from the same cached pictures, at the renderer's depth, in list order.
class DiscsRenderer : public Renderer {
  public:
    struct Disc {
        Vec2 position;  // the centre, in the object's space
        float diameter = 1.0f;
        Vec4 color{1.0f};
    };

    std::shared_ptr<const Mesh> mesh;        // tinted by each disc's colour
    std::shared_ptr<const Texture> picture;  // instead of the mesh: the picture fills each disc's square
    // Behind every disc, a larger plain disc of this colour (a rim that parts pale balls); clear: none.
    Vec4 rimColor{0.0f};
    float rimScale = 1.16f;
    std::vector<Disc> discs;

    void Draw(FrameContext& frame) const override;
};

}  // namespace rw

#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace rw {

// How a surface is coloured: a colour, and optionally a texture sampled at the mesh's texture coordinates
// scaled by textureScale and moved by textureOffset (move the offset every frame to scroll a pattern).
// Materials are registered by path ("Materials/Colors/Classic/Blue") and shared by the renderers that use
// them; a renderer changes its own copy (MeshRenderer::MaterialInstance).
struct Material {
    Vec4 color{1, 1, 1, 1};
    std::shared_ptr<const Texture> texture;
    Vec2 textureOffset{0, 0};
    Vec2 textureScale{1, 1};

    static std::shared_ptr<Material> Colored(Vec4 color) {
        auto m = std::make_shared<Material>();
        m->color = color;
        return m;
    }
};

}  // namespace rw

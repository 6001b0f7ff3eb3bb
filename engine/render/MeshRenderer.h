#pragma once

#include <memory>
#include <vector>

#include "engine/render/ImpostorCache.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshDrawCache.h"
#include "engine/render/Renderer.h"

namespace rw {

// Draws a mesh with a list of materials: part i of the mesh with material i (the last material serves
// the parts beyond the list; with no material at all the mesh is white). The 3D transform is projected
// straight onto the screen, so an object turned about x is drawn foreshortened.
class MeshRenderer : public Renderer {
  public:
    std::shared_ptr<const Mesh> mesh;
    std::vector<std::shared_ptr<const Material>> materials;

    // The first material, or nullptr.
    const Material* material() const { return materials.empty() ? nullptr : materials.front().get(); }
    // Replaces the first material (the others stay).
    void SetMaterial(std::shared_ptr<const Material> m);
    // A copy of the first material that belongs to this renderer alone, made on first use, for changes
    // (a scrolling texture offset) that must not reach the other users of a shared material.
    Material& MaterialInstance();

    void Draw(FrameContext& frame) const override;

    // Whether the last frame drew this renderer from what the frame before had made.
    bool reusedLastDraw() const { return _drawn && _drawn->reused(); }

  private:
    std::shared_ptr<Material> _instance;
    // What drawing kept from the last frame: the triangles (made on first use: a ball, drawn from its
    // picture, never needs them and stays small), or where the picture of a screen-aligned mesh was.
    mutable std::unique_ptr<MeshDrawCache> _drawn;
    mutable ImpostorCache::Ticket _picture;
};

}  // namespace rw

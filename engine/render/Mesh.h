#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace rw {

// A corner of a mesh. `color` multiplies the material's colour; `light` then blends the result toward
// white, which is how baked highlights stay brighter than the material.
struct MeshVertex {
    Vec3 position{0, 0, 0};
    Vec4 color{1, 1, 1, 1};
    Vec2 uv{0, 0};
    float light = 0.0f;
};

// One part of a mesh, drawn with one material (sub-mesh i with the renderer's material i). Its triangles
// are drawn in the order given.
struct SubMesh {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle
    // Per triangle, bit e set when its edge from corner e to corner e + 1 lies on the part's outline and
    // is drawn smooth. Filled by Mesh::Finish.
    std::vector<uint8_t> outlineEdges;

    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
};

// Triangles in an object's local space. Meshes are built once (procedurally, see Meshes.h), shared and
// never changed after Finish.
class Mesh {
  public:
    std::vector<SubMesh> subMeshes;
    // Drawn without its object's rotation: for shapes whose shading is baked toward the screen (a rolling
    // ball keeps its highlight at the top-left).
    bool screenAligned = false;
    // Drawn back to front triangle by triangle, for shapes that turn in depth (a tipping cup). Otherwise
    // triangles keep their order.
    bool sortTriangles = false;

    // Marks the outline edges of every part and computes the bounds. Call once, after building.
    void Finish();

    Vec3 boundsMin() const { return _boundsMin; }
    Vec3 boundsMax() const { return _boundsMax; }

  private:
    Vec3 _boundsMin{0, 0, 0};
    Vec3 _boundsMax{0, 0, 0};
};

}  // namespace rw

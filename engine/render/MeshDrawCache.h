#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace rw {

struct FrameContext;
struct Material;
class Mesh;
class Texture;

// The triangles a mesh renderer appended in its last frame, kept to be appended again as they are while
// everything they were made from is unchanged: the mesh, its place on the screen (the object's world
// matrix times the camera's), the target's size, the sorting order and depth, and each part's colour,
// texture and texture placement. A tile that slides, a camera that glides, a material recoloured or
// scrolled, a board that changes step: any difference is a miss, and the parts are made again. A board
// that stands still costs a copy of its corners a frame instead of projecting and shading each of them.
class MeshDrawCache {
  public:
    // Appends the mesh's parts (part i with tints[i] and materials[i]; a part whose tint has no alpha is
    // left out) when the mesh's bounds can touch the target, from the cache when nothing changed.
    void Append(FrameContext& frame, const std::shared_ptr<const Mesh>& mesh, const Mat4& toScreen,
                float depth, int sortingOrder, std::span<const Vec4> tints,
                std::span<const Material* const> materials);

    // Whether the last Append reused what the one before had made.
    bool reused() const { return _reused; }

  private:
    struct Part {
        Vec4 tint{0.0f};
        std::shared_ptr<const Texture> texture;  // held, so that another texture cannot take its address
        Vec2 uvScale{1.0f};
        Vec2 uvOffset{0.0f};
        uint32_t vertexCount = 0;
        uint32_t triangleCount = 0;
        bool drawn = false;
    };

    bool Matches(const FrameContext& frame, const std::shared_ptr<const Mesh>& mesh, const Mat4& toScreen,
                 float depth, int sortingOrder, std::span<const Vec4> tints,
                 std::span<const Material* const> materials) const;
    void Replay(DrawList& list) const;

    std::shared_ptr<const Mesh> _mesh;  // held for the same reason
    Mat4 _toScreen{0.0f};
    float _depth = 0.0f;
    int _sortingOrder = 0;
    int _width = 0;
    int _height = 0;
    bool _visible = false;
    bool _reused = false;
    std::vector<Part> _parts;
    std::vector<DrawVertex> _vertices;
    std::vector<DrawTriangle> _triangles;  // corners counted from the first corner of their part
};

}  // namespace rw

#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace rw {

class Texture;

// A corner ready to draw: screen pixels (origin top-left, y down), straight RGBA, texture coordinates.
struct DrawVertex {
    Vec2 position;
    Vec4 color;
    Vec2 uv;
};

struct DrawTriangle {
    uint32_t index[3];
    uint8_t smoothEdges;  // bit e: the edge from corner e to e + 1 is an outline, drawn anti-aliased
};

// A run of triangles sharing one texture (or none) and one place in the drawing order.
struct DrawItem {
    const Texture* texture = nullptr;
    int sortingOrder = 0;
    float depth = 0.0f;  // larger is nearer the camera, drawn later
    uint32_t sequence = 0;
    uint32_t firstTriangle = 0;
    uint32_t triangleCount = 0;
    // A picture copied pixel for pixel instead of triangles: its top-left pixel and its tint.
    bool blit = false;
    int blitX = 0;
    int blitY = 0;
    Vec4 tint{1, 1, 1, 1};
    // Triangles kept outside the list (a still board's, from the frame before): they index into the
    // kept corners, not the list's. None: the list's own triangles from firstTriangle.
    const DrawVertex* keptVertices = nullptr;
    const DrawTriangle* keptTriangles = nullptr;
    uint32_t keptVertexCount = 0;
};

// What one frame draws, before it becomes pixels. Renderers append items; the frame sorts the world's
// items by (sortingOrder, depth, order of appending) and the rasterizer draws them in list order.
class DrawList {
  public:
    void Clear();

    // Starts an item; the triangles added next belong to it.
    void BeginItem(const Texture* texture, int sortingOrder = 0, float depth = 0.0f);
    uint32_t AddVertex(Vec2 position, Vec4 color, Vec2 uv = {0, 0});
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c, uint8_t smoothEdges = 0);
    // A four-cornered shape, corners in order around it; its four sides are drawn smooth when asked.
    void AddQuad(const Vec2 corners[4], Vec4 color, const Vec2 uvs[4], bool smoothOutline);

    // An item drawn from triangles and corners kept outside the list, read where they are: they must stay
    // as they are until the list has been drawn (the next frame's list is built afresh). The item is
    // complete: start another before adding triangles.
    void AddKept(const Texture* texture, int sortingOrder, float depth, std::span<const DrawVertex> vertices,
                 std::span<const DrawTriangle> triangles);

    // The corners an item's triangles index into, and its triangles.
    std::span<const DrawVertex> VerticesOf(const DrawItem& item) const {
        return item.keptTriangles ? std::span<const DrawVertex>(item.keptVertices, item.keptVertexCount)
                                  : std::span<const DrawVertex>(_vertices);
    }
    std::span<const DrawTriangle> TrianglesOf(const DrawItem& item) const {
        return item.keptTriangles ? std::span<const DrawTriangle>(item.keptTriangles, item.triangleCount)
                                  : std::span<const DrawTriangle>(_triangles.data() + item.firstTriangle,
                                                                  item.triangleCount);
    }

    // An item that copies a texture pixel for pixel, its top-left corner at a whole pixel.
    void AddBlit(const Texture* texture, int left, int top, Vec4 tint, int sortingOrder = 0,
                 float depth = 0.0f);

    // Stable sort of the items by sorting order, then depth.
    void SortByDepth();

    const std::vector<DrawItem>& items() const { return _items; }
    const std::vector<DrawVertex>& vertices() const { return _vertices; }
    const std::vector<DrawTriangle>& triangles() const { return _triangles; }
    size_t vertexCount() const { return _vertices.size(); }

  private:
    std::vector<DrawItem> _items;
    std::vector<DrawVertex> _vertices;
    std::vector<DrawTriangle> _triangles;
};

}  // namespace rw

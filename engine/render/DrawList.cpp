/*
 * Collects drawing work as items over shared vertex and triangle arrays. Triangles go to the item
 * begun last, so each item owns one unbroken run of them, while blits and kept meshes carry their
 * own data. All items must be filled before SortByDepth, which can change which item is last.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace rw {

void DrawList::Clear() {
    _items.clear();
    _vertices.clear();
    _triangles.clear();
}

void DrawList::BeginItem(const Texture* texture, int sortingOrder, float depth) {
    DrawItem item;
    item.texture = texture;
    item.sortingOrder = sortingOrder;
    item.depth = depth;
    item.sequence = static_cast<uint32_t>(_items.size());
    item.firstTriangle = static_cast<uint32_t>(_triangles.size());
    _items.push_back(item);
}

void DrawList::AddBlit(const Texture* texture, int left, int top, Vec4 tint, int sortingOrder, float depth) {
    BeginItem(texture, sortingOrder, depth);
    DrawItem& item = _items.back();
    item.blit = true;
    item.blitX = left;
    item.blitY = top;
    item.tint = tint;
}

uint32_t DrawList::AddVertex(Vec2 position, Vec4 color, Vec2 uv) {
    _vertices.push_back(DrawVertex{position, color, uv});
    return static_cast<uint32_t>(_vertices.size() - 1);
}

void DrawList::AddTriangle(uint32_t a, uint32_t b, uint32_t c, uint8_t smoothEdges) {
    if (_items.empty()) BeginItem(nullptr);
    _triangles.push_back(DrawTriangle{{a, b, c}, smoothEdges});
    ++_items.back().triangleCount;
}

// Stores only pointers, so the caller must keep both arrays alive and unmoved while the item is in
// use. Begin another item before calling AddTriangle, or this item's count would run past the kept
// triangles.
void DrawList::AddKept(const Texture* texture, int sortingOrder, float depth,
                       std::span<const DrawVertex> vertices, std::span<const DrawTriangle> triangles) {
    BeginItem(texture, sortingOrder, depth);
    DrawItem& item = _items.back();
    item.keptVertices = vertices.data();
    item.keptVertexCount = static_cast<uint32_t>(vertices.size());
    item.keptTriangles = triangles.data();
    item.triangleCount = static_cast<uint32_t>(triangles.size());
}

void DrawList::AddQuad(const Vec2 corners[4], Vec4 color, const Vec2 uvs[4], bool smoothOutline) {
    uint32_t v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = AddVertex(corners[i], color, uvs[i]);
    // Triangle (0, 1, 2) has sides 0-1 and 1-2 on the outline; (0, 2, 3) has 2-3 and 3-0.
    AddTriangle(v[0], v[1], v[2], smoothOutline ? 0b011 : 0);
    // Bit 0 stands for the side from first to second vertex, bit 1 for second to third and bit 2
    // for third to first, so both masks omit the shared diagonal 0-2.
    AddTriangle(v[0], v[2], v[3], smoothOutline ? 0b110 : 0);
}

void DrawList::SortByDepth() {
    // Stable, so items equal in both keys keep the order they were added in.
    std::stable_sort(_items.begin(), _items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.depth < b.depth;
    });
}

}  // namespace rw

/*
 * Turns one mesh part into one draw item: corners are projected, coloured and given texture
 * coordinates, then triangles are added by index, in stored or depth order. The scratch buffers
 * are per thread and carry nothing from one call into the next.
 */
#include "engine/render/MeshDrawing.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace rw {

void AppendMeshPart(DrawList& list, const SubMesh& part, const Mat4& toScreen, Vec4 tint,
                    const Material* material, int sortingOrder, float depth, bool sortTriangles) {
    const Vec2 uvScale = material ? material->textureScale : Vec2(1.0f);
    const Vec2 uvOffset = material ? material->textureOffset : Vec2(0.0f);
    list.BeginItem(material ? material->texture.get() : nullptr, sortingOrder, depth);
    // Part indices start at 0, so this base, read before any corner is added, shifts them into the
    // list: with 10 corners present, index 2 becomes 12.
    const uint32_t first = static_cast<uint32_t>(list.vertexCount());
    // Kept from call to call, so that sorting a part allocates nothing once warm.
    thread_local std::vector<float> vertexDepth, triangleDepth;
    thread_local std::vector<uint32_t> order;
    vertexDepth.clear();
    for (const MeshVertex& v : part.vertices) {
        const Vec4 s = toScreen * Vec4(v.position, 1.0f);
        Vec4 c = tint * v.color;
        // Light moves the colour toward white and leaves alpha alone: 0.5 with light 0.6 becomes
        // 0.5 + 0.5 * 0.6 = 0.8.
        if (v.light > 0.0f) c = Vec4(Vec3(c) + (Vec3(1.0f) - Vec3(c)) * v.light, c.a);
        list.AddVertex(Vec2(s), c, v.uv * uvScale + uvOffset);
        if (sortTriangles) vertexDepth.push_back(s.z);
    }
    const auto triangles = static_cast<uint32_t>(part.triangleCount());
    auto add = [&](uint32_t k) {
        list.AddTriangle(first + part.indices[3 * k], first + part.indices[3 * k + 1],
                         first + part.indices[3 * k + 2],
                         k < part.outlineEdges.size() ? part.outlineEdges[k] : 0);
    };
    if (!sortTriangles) {
        for (uint32_t k = 0; k < triangles; ++k)
            add(k);
        return;
    }
    triangleDepth.resize(triangles);
    for (uint32_t k = 0; k < triangles; ++k) {
        // The sum orders triangles as their average depth would, without dividing.
        triangleDepth[k] = vertexDepth[part.indices[3 * k]] + vertexDepth[part.indices[3 * k + 1]] +
                           vertexDepth[part.indices[3 * k + 2]];
    }
    order.resize(triangles);
    std::iota(order.begin(), order.end(), 0u);
    // Smallest z goes first; stability keeps triangles of equal depth in stored order.
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return triangleDepth[a] < triangleDepth[b]; });
    for (uint32_t k : order)
        add(k);
}

}  // namespace rw

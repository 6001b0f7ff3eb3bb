/*
 * Keeps the screen-space triangles a mesh produced, so that an unchanged mesh costs a comparison
 * instead of a rebuild. Append asks Matches whether the inputs equal the recorded ones; if so,
 * Replay adds items that point into the cache, otherwise the mesh is appended to the list and the
 * result copied back here for later frames. The corners and triangles of the drawn parts lie back
 * to back in two shared arrays, with the counts in _parts marking where each part ends.
 */
#include "engine/render/MeshDrawCache.h"

#include "engine/render/FrameContext.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshDrawing.h"

namespace rw {

namespace {

// A missing material reads as no texture, scale 1 and offset 0, here and in the two helpers below,
// so recording and comparing treat it alike.
const Texture* TextureOf(const Material* m) {
    return m ? m->texture.get() : nullptr;
}
Vec2 UvScaleOf(const Material* m) {
    return m ? m->textureScale : Vec2(1.0f);
}
Vec2 UvOffsetOf(const Material* m) {
    return m ? m->textureOffset : Vec2(0.0f);
}

}  // namespace

bool MeshDrawCache::Matches(const FrameContext& frame, const std::shared_ptr<const Mesh>& mesh,
                            const Mat4& toScreen, float depth, int sortingOrder, std::span<const Vec4> tints,
                            std::span<const Material* const> materials) const {
    // Comparisons are exact, so the smallest change in the matrix or depth forces a rebuild. The
    // part count is checked first because the loop below indexes tints by part; materials needs an
    // element for each tint as well.
    if (_mesh != mesh || _toScreen != toScreen || _depth != depth || _sortingOrder != sortingOrder ||
        _width != frame.width || _height != frame.height || _parts.size() != tints.size())
        return false;
    for (size_t i = 0; i < _parts.size(); ++i) {
        const Part& p = _parts[i];
        const Material* m = materials[i];
        if (p.tint != tints[i] || p.texture.get() != TextureOf(m) || p.uvScale != UvScaleOf(m) ||
            p.uvOffset != UvOffsetOf(m))
            return false;
    }
    return true;
}

// The cursors advance over drawn parts only, since the others stored nothing: if part 0 has 4
// corners and part 1 was not drawn, part 2 starts at corner 4. The list reads these arrays in
// place, so this cache must not be rebuilt or destroyed before the list is drawn.
void MeshDrawCache::Replay(DrawList& list) const {
    const DrawVertex* vertex = _vertices.data();
    const DrawTriangle* triangle = _triangles.data();
    for (const Part& p : _parts) {
        if (!p.drawn) continue;
        list.AddKept(p.texture.get(), _sortingOrder, _depth, {vertex, p.vertexCount},
                     {triangle, p.triangleCount});
        vertex += p.vertexCount;
        triangle += p.triangleCount;
    }
}

void MeshDrawCache::Append(FrameContext& frame, const std::shared_ptr<const Mesh>& mesh, const Mat4& toScreen,
                           float depth, int sortingOrder, std::span<const Vec4> tints,
                           std::span<const Material* const> materials) {
    if (!frame.reuse) {
        // Made afresh, and nothing kept: the cache stays as the frames that reuse it left it.
        _reused = false;
        if (!frame.BoxVisible(toScreen, mesh->boundsMin(), mesh->boundsMax())) return;
        for (size_t i = 0; i < tints.size(); ++i) {
            if (tints[i].a > 0.0f)
                AppendMeshPart(frame.list, mesh->subMeshes[i], toScreen, tints[i], materials[i], sortingOrder,
                               depth, mesh->sortTriangles);
        }
        return;
    }
    _reused = Matches(frame, mesh, toScreen, depth, sortingOrder, tints, materials);
    if (_reused) {
        // A mesh recorded as off the target matches too: it appends nothing, and its box is not
        // tested again.
        if (_visible) Replay(frame.list);
        return;
    }
    _mesh = mesh;
    _toScreen = toScreen;
    _depth = depth;
    _sortingOrder = sortingOrder;
    _width = frame.width;
    _height = frame.height;
    _visible = frame.BoxVisible(toScreen, mesh->boundsMin(), mesh->boundsMax());
    _parts.resize(tints.size());
    _vertices.clear();
    _triangles.clear();
    DrawList& list = frame.list;
    for (size_t i = 0; i < tints.size(); ++i) {
        Part& p = _parts[i];
        const Material* m = materials[i];
        p.tint = tints[i];
        p.texture = m ? m->texture : nullptr;
        p.uvScale = UvScaleOf(m);
        p.uvOffset = UvOffsetOf(m);
        p.drawn = _visible && p.tint.a > 0.0f;
        p.vertexCount = p.triangleCount = 0;
        if (!p.drawn) continue;
        const size_t firstVertex = list.vertexCount();
        const size_t firstTriangle = list.triangles().size();
        AppendMeshPart(list, mesh->subMeshes[i], toScreen, p.tint, m, sortingOrder, depth,
                       mesh->sortTriangles);
        // What was appended, kept with its corners counted from the part's first.
        const auto& vertices = list.vertices();
        const auto& triangles = list.triangles();
        _vertices.insert(_vertices.end(), vertices.begin() + static_cast<std::ptrdiff_t>(firstVertex),
                         vertices.end());
        // Kept triangles index from their own part's first corner, not the list's. If the part
        // began at list corner 100, a triangle 100, 102, 103 is stored as 0, 2, 3.
        const auto base = static_cast<uint32_t>(firstVertex);
        for (size_t t = firstTriangle; t < triangles.size(); ++t) {
            const DrawTriangle& d = triangles[t];
            _triangles.push_back(
                DrawTriangle{{d.index[0] - base, d.index[1] - base, d.index[2] - base}, d.smoothEdges});
        }
        p.vertexCount = static_cast<uint32_t>(vertices.size() - firstVertex);
        p.triangleCount = static_cast<uint32_t>(triangles.size() - firstTriangle);
    }
}

}  // namespace rw

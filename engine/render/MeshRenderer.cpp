#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <numeric>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameContext.h"

namespace rw {

void MeshRenderer::SetMaterial(std::shared_ptr<const Material> m) {
    if (materials.empty()) {
        materials.push_back(std::move(m));
    } else {
        materials.front() = std::move(m);
    }
}

Material& MeshRenderer::MaterialInstance() {
    // The copy made earlier stays this renderer's while it is still the first material.
    if (!_instance || materials.empty() || materials.front() != _instance) {
        _instance = materials.empty() || !materials.front() ? std::make_shared<Material>()
                                                            : std::make_shared<Material>(*materials.front());
        SetMaterial(_instance);
    }
    return *_instance;
}

void MeshRenderer::Draw(FrameContext& frame) const {
    if (!mesh) return;
    const Transform& t = transform();
    const Mat4 model = mesh->screenAligned
                           ? glm::scale(glm::translate(Mat4(1.0f), t.position()), t.lossyScale())
                           : t.LocalToWorld();
    const Mat4 toScreen = frame.worldToScreen * model;
    if (!frame.BoxVisible(toScreen, mesh->boundsMin(), mesh->boundsMax())) return;
    const float depth = model[3].z;

    std::vector<float> triangleDepth;
    std::vector<uint32_t> order;
    for (size_t i = 0; i < mesh->subMeshes.size(); ++i) {
        const SubMesh& part = mesh->subMeshes[i];
        const Material* m = materials.empty() ? nullptr : materials[std::min(i, materials.size() - 1)].get();
        const Vec4 tint = (m ? m->color : Vec4(1.0f)) * color;
        if (tint.a <= 0.0f) continue;
        const Vec2 uvScale = m ? m->textureScale : Vec2(1.0f);
        const Vec2 uvOffset = m ? m->textureOffset : Vec2(0.0f);

        frame.list.BeginItem(m ? m->texture.get() : nullptr, sortingOrder, depth);
        const uint32_t first = static_cast<uint32_t>(frame.list.vertexCount());
        triangleDepth.clear();
        std::vector<float> vertexDepth;
        if (mesh->sortTriangles) vertexDepth.reserve(part.vertices.size());
        for (const MeshVertex& v : part.vertices) {
            const Vec4 s = toScreen * Vec4(v.position, 1.0f);
            Vec4 c = tint * v.color;
            if (v.light > 0.0f) c = Vec4(Vec3(c) + (Vec3(1.0f) - Vec3(c)) * v.light, c.a);
            frame.list.AddVertex(Vec2(s), c, v.uv * uvScale + uvOffset);
            if (mesh->sortTriangles) vertexDepth.push_back(s.z);
        }
        const uint32_t triangles = static_cast<uint32_t>(part.triangleCount());
        order.resize(triangles);
        std::iota(order.begin(), order.end(), 0u);
        if (mesh->sortTriangles) {
            triangleDepth.resize(triangles);
            for (uint32_t k = 0; k < triangles; ++k) {
                triangleDepth[k] = vertexDepth[part.indices[3 * k]] + vertexDepth[part.indices[3 * k + 1]] +
                                   vertexDepth[part.indices[3 * k + 2]];
            }
            std::stable_sort(order.begin(), order.end(),
                             [&](uint32_t a, uint32_t b) { return triangleDepth[a] < triangleDepth[b]; });
        }
        for (uint32_t k : order) {
            frame.list.AddTriangle(first + part.indices[3 * k], first + part.indices[3 * k + 1],
                                   first + part.indices[3 * k + 2],
                                   k < part.outlineEdges.size() ? part.outlineEdges[k] : 0);
        }
    }
}

}  // namespace rw

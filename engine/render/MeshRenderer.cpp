#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameContext.h"
#include "engine/render/ImpostorCache.h"
#include "engine/render/MeshDrawing.h"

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
    const size_t parts = mesh->subMeshes.size();
    auto materialOf = [&](size_t i) -> const Material* {
        return materials.empty() ? nullptr : materials[std::min(i, materials.size() - 1)].get();
    };
    auto tintOf = [&](size_t i) {
        const Material* m = materialOf(i);
        return (m ? m->color : Vec4(1.0f)) * color;
    };

    if (mesh->screenAligned) {
        const Vec3 position = frame.WorldPosition(t);
        const Vec3 scale = t.lossyScale();
        const Mat4 model = glm::scale(glm::translate(Mat4(1.0f), position), scale);
        const Mat4 toScreen = frame.worldToScreen * model;
        if (!frame.BoxVisible(toScreen, mesh->boundsMin(), mesh->boundsMax())) return;
        // Untextured, it can be drawn from a picture of itself. A ball has a part or two: their tints
        // stay on the stack.
        bool textured = false;
        constexpr size_t kFewParts = 8;
        std::array<Vec4, kFewParts> few;
        std::vector<Vec4> many(parts > kFewParts ? parts : 0);
        const std::span<Vec4> tints =
            parts > kFewParts ? std::span<Vec4>(many) : std::span<Vec4>(few.data(), parts);
        for (size_t i = 0; i < parts; ++i) {
            textured = textured || (materialOf(i) && materialOf(i)->texture);
            tints[i] = tintOf(i);
        }
        if (frame.impostors && !textured) {
            const Vec2 pixelScale = Vec2(scale) * frame.pixelsPerUnit;
            if (const auto* picture = frame.impostors->Get(mesh, tints, pixelScale)) {
                const Vec2 topLeft = glm::round(Vec2(toScreen[3]) - picture->origin);
                frame.list.AddBlit(picture->texture.get(), static_cast<int>(topLeft.x),
                                   static_cast<int>(topLeft.y), Vec4(1.0f), sortingOrder, position.z);
                return;
            }
        }
        for (size_t i = 0; i < parts; ++i) {
            if (tints[i].a > 0.0f)
                AppendMeshPart(frame.list, mesh->subMeshes[i], toScreen, tints[i], materialOf(i),
                               sortingOrder, position.z, mesh->sortTriangles);
        }
        return;
    }

    const Mat4 model = t.LocalToWorld();
    const Mat4 toScreen = frame.worldToScreen * model;
    if (!frame.BoxVisible(toScreen, mesh->boundsMin(), mesh->boundsMax())) return;
    for (size_t i = 0; i < parts; ++i) {
        const Vec4 tint = tintOf(i);
        if (tint.a > 0.0f)
            AppendMeshPart(frame.list, mesh->subMeshes[i], toScreen, tint, materialOf(i), sortingOrder,
                           model[3].z, mesh->sortTriangles);
    }
}

}  // namespace rw

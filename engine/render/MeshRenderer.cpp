/*
 * Pairs each mesh part with a material and a tint, then draws along one of two paths. A
 * screen-aligned mesh is placed by position and scale alone and drawn as a ready picture if it is
 * untextured and the impostor cache supplies one, otherwise part by part. Other meshes go through
 * a MeshDrawCache that lives as long as the renderer, so unchanged triangles can be used again.
 */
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

// The result is tied to the first material: once that is replaced, the next call copies the new
// one, and changes made to the earlier copy are not carried over.
Material& MeshRenderer::MaterialInstance() {
    // The copy made earlier stays this renderer's while it is still the first material.
    if (!_instance || materials.empty() || materials.front() != _instance) {
        // An empty list or a null first entry has nothing to copy, so a default Material is made
        // instead.
        _instance = materials.empty() || !materials.front() ? std::make_shared<Material>()
                                                            : std::make_shared<Material>(*materials.front());
        // Putting the copy in the first slot makes the test above pass next time, so later calls
        // return the same object.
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
    // A mesh has a part or a few: their tints and materials stay on the stack.
    constexpr size_t kFewParts = 8;
    std::array<Vec4, kFewParts> fewTints;
    std::array<const Material*, kFewParts> fewMaterials;
    std::vector<Vec4> manyTints(parts > kFewParts ? parts : 0);
    std::vector<const Material*> manyMaterials(parts > kFewParts ? parts : 0);
    // Both spans view locals of this call, so whatever outlives Draw has to copy the values.
    const std::span<Vec4> tints =
        parts > kFewParts ? std::span<Vec4>(manyTints) : std::span<Vec4>(fewTints.data(), parts);
    const std::span<const Material*> partMaterials =
        parts > kFewParts ? std::span<const Material*>(manyMaterials)
                          : std::span<const Material*>(fewMaterials.data(), parts);
    bool textured = false;
    for (size_t i = 0; i < parts; ++i) {
        const Material* m = materialOf(i);
        partMaterials[i] = m;
        tints[i] = (m ? m->color : Vec4(1.0f)) * color;
        // One textured part is enough to rule out the picture for the whole mesh.
        textured = textured || (m && m->texture);
    }

    if (mesh->screenAligned) {
        const Vec3 position = frame.WorldPosition(t);
        const Vec3 scale = t.lossyScale();
        // The camera's matrix times translate(position) * scale(scale), column by column as the matrix
        // product adds them up (the model's zeros drop out exactly): a thousand balls a frame.
        const Mat4& w = frame.worldToScreen;
        Mat4 toScreen;
        // The object's rotation never enters this matrix, which is what keeps baked light in place
        // on a turning object.
        toScreen[0] = w[0] * scale.x;
        toScreen[1] = w[1] * scale.y;
        toScreen[2] = w[2] * scale.z;
        toScreen[3] = w[0] * position.x + w[1] * position.y + w[2] * position.z + w[3];
        if (!frame.BoxVisible(toScreen, mesh->boundsMin(), mesh->boundsMax())) return;
        // Untextured, it can be drawn from a picture of itself.
        if (frame.impostors && !textured) {
            const Vec2 pixelScale = Vec2(scale) * frame.pixelsPerUnit;
            // The tints are already part of the picture requested here, hence the plain white
            // passed to AddBlit. A null result falls through to the triangles below.
            if (const auto* picture =
                    frame.impostors->Get(mesh, tints, pixelScale, frame.reuse ? &_picture : nullptr)) {
                // Blits land on whole pixels: a centre at x 100.4 with origin 16 gives 84.4,
                // rounded to 84.
                const Vec2 topLeft = glm::round(Vec2(toScreen[3]) - picture->origin);
                frame.list.AddBlit(picture->texture.get(), static_cast<int>(topLeft.x),
                                   static_cast<int>(topLeft.y), Vec4(1.0f), sortingOrder, position.z);
                return;
            }
        }
        for (size_t i = 0; i < parts; ++i) {
            if (tints[i].a > 0.0f)
                AppendMeshPart(frame.list, mesh->subMeshes[i], toScreen, tints[i], partMaterials[i],
                               sortingOrder, position.z, mesh->sortTriangles);
        }
        return;
    }

    const Mat4 model = t.LocalToWorld();
    if (!_drawn) _drawn = std::make_unique<MeshDrawCache>();
    // The z of the model's translation column serves as one depth for the whole mesh.
    _drawn->Append(frame, mesh, frame.worldToScreen * model, model[3].z, sortingOrder, tints, partMaterials);
}

}  // namespace rw

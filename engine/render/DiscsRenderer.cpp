#include "engine/render/DiscsRenderer.h"

#include <array>
#include <cmath>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameContext.h"
#include "engine/render/ImpostorCache.h"
#include "engine/render/MeshDrawing.h"
#include "engine/render/Meshes.h"

namespace rw {

namespace {

// The screen matrix of a screen-aligned mesh of diameter `d` centred on the world point `p`.
Mat4 ScreenAligned(const Mat4& w, Vec3 p, float d) {
    Mat4 toScreen;
    toScreen[0] = w[0] * d;
    toScreen[1] = w[1] * d;
    toScreen[2] = w[2] * d;
    toScreen[3] = w[0] * p.x + w[1] * p.y + w[2] * p.z + w[3];
    return toScreen;
}

void DrawMesh(FrameContext& frame, const std::shared_ptr<const Mesh>& mesh, const Mat4& toScreen, float d,
              Vec4 tint, int sortingOrder, float depth) {
    if (tint.a <= 0.0f || !frame.BoxVisible(toScreen, mesh->boundsMin(), mesh->boundsMax())) return;
    if (frame.impostors) {
        const std::array<Vec4, 1> tints{tint};
        if (const auto* p = frame.impostors->Get(mesh, tints, Vec2(d * frame.pixelsPerUnit))) {
            const Vec2 topLeft = glm::round(Vec2(toScreen[3]) - p->origin);
            frame.list.AddBlit(p->texture.get(), static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
                               Vec4(1.0f), sortingOrder, depth);
            return;
        }
    }
    for (const SubMesh& part : mesh->subMeshes)
        AppendMeshPart(frame.list, part, toScreen, tint, nullptr, sortingOrder, depth, mesh->sortTriangles);
}

}  // namespace

void DiscsRenderer::Draw(FrameContext& frame) const {
    if (discs.empty() || (!mesh && !picture)) return;
    const Mat4 model = transform().LocalToWorld();
    const float depth = model[3].z;
    // Balls are round from every side: a turned object moves its discs but does not squash them.
    const float scale = std::abs(transform().lossyScale().x);
    const Mat4& w = frame.worldToScreen;
    auto at = [&](const Disc& d) { return Vec3(model * Vec4(d.position, 0.0f, 1.0f)); };

    // Every rim before every disc, as the rims of balls on objects of their own lie behind all of them.
    if (rimColor.a > 0.0f) {
        const std::shared_ptr<const Mesh> rim = meshes::Disc();
        for (const Disc& d : discs) {
            const float size = d.diameter * rimScale * scale;
            DrawMesh(frame, rim, ScreenAligned(w, at(d), size), size, rimColor * color, sortingOrder, depth);
        }
    }
    if (mesh) {
        for (const Disc& d : discs) {
            const float size = d.diameter * scale;
            DrawMesh(frame, mesh, ScreenAligned(w, at(d), size), size, d.color * color, sortingOrder, depth);
        }
        return;
    }
    frame.list.BeginItem(picture.get(), sortingOrder, depth);
    // Texture rows run from the top, so the lower corners take v = 1.
    const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (const Disc& d : discs) {
        const Mat4 toScreen = ScreenAligned(w, at(d), d.diameter * scale);
        if (!frame.BoxVisible(toScreen, Vec3(-0.5f), Vec3(0.5f))) continue;
        const Vec2 c(toScreen[3]), x(toScreen[0] * 0.5f), y(toScreen[1] * 0.5f);
        const Vec2 corners[4] = {c - x - y, c + x - y, c + x + y, c - x + y};
        frame.list.AddQuad(corners, d.color * color, uv, true);
    }
}

}  // namespace rw

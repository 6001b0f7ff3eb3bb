/*
 * Draws a mesh into a small texture and hands out the stored picture while the mesh, its packed
 * part colours and its rounded size stay the same. Get tries the caller's ticket, then the map,
 * and rasterizes only on a miss or when the entry's mesh has been freed. EndFrame advances the
 * frame count that Get stamps on entries and erases stale ones. Tickets hold raw addresses into
 * the map, so a sweep that erases anything changes _forgotten to invalidate them.
 */
#include "engine/render/ImpostorCache.h"

#include <atomic>
#include <cmath>
#include <functional>

#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshDrawing.h"
#include "engine/render/Rasterizer.h"

namespace rw {

namespace {

constexpr int kMaxPicturePixels = 256;  // larger shapes are drawn as they are
constexpr long kFramesKept = 120;
constexpr long kSweepFrames = 16;
constexpr float kScaleSteps = 2.0f;  // sizes are told apart to half a pixel

uint32_t Pack(Vec4 c) {
    return PackArgb(c);
}

}  // namespace

// Ids start at 1, so a default ticket, whose cache is 0, matches no cache, and a ticket from a
// destroyed cache is not accepted by a newer one at the same address.
ImpostorCache::ImpostorCache() {
    static std::atomic<uint64_t> made{0};
    _id = ++made;
}

size_t ImpostorCache::KeyHash::operator()(const Key& key) const {
    const auto& [mesh, colours, qx, qy] = key;
    size_t h = std::hash<const Mesh*>()(mesh);
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    for (uint32_t c : colours)
        mix(c);
    mix(static_cast<size_t>(qx));
    mix(static_cast<size_t>(qy));
    return h;
}

const ImpostorCache::Picture* ImpostorCache::Get(const std::shared_ptr<const Mesh>& mesh,
                                                 std::span<const Vec4> partColors, Vec2 pixelScale,
                                                 Ticket* ticket) {
    // A scale of 10.3 gives 20.6, rounded to 21, so the picture is drawn at 10.5 pixels per unit.
    // Below 0.25 the result is 0 and there is no picture.
    const int qx = static_cast<int>(std::lround(std::abs(pixelScale.x) * kScaleSteps));
    const int qy = static_cast<int>(std::lround(std::abs(pixelScale.y) * kScaleSteps));
    if (qx <= 0 || qy <= 0) return nullptr;
    const float sx = static_cast<float>(qx) / kScaleSteps, sy = static_cast<float>(qy) / kScaleSteps;
    const Vec3 lo = mesh->boundsMin(), hi = mesh->boundsMax();
    // A pixel of margin on every side for the smoothed outline.
    const float ox = std::ceil(-lo.x * sx) + 1.0f, oy = std::ceil(hi.y * sy) + 1.0f;
    const int width = static_cast<int>(ox + std::ceil(hi.x * sx)) + 2;
    const int height = static_cast<int>(oy + std::ceil(-lo.y * sy)) + 2;
    if (width > kMaxPicturePixels || height > kMaxPicturePixels) return nullptr;

    auto& [keyMesh, colours, keyX, keyY] = _lookup;
    keyMesh = mesh.get();
    colours.clear();
    for (const Vec4& c : partColors)
        colours.push_back(Pack(c));
    keyX = qx;
    keyY = qy;
    // The id and the forgetting count must match before the ticket's entry is dereferenced, since
    // a sweep may have erased it.
    if (ticket && ticket->cache == _id && ticket->forgotten == _forgotten && ticket->mesh == keyMesh &&
        ticket->qx == qx && ticket->qy == qy && ticket->colours == colours) {
        Entry& e = *static_cast<Entry*>(ticket->entry);
        if (!e.mesh.expired()) {
            e.lastUsed = _frame;
            return &e.picture;
        }
    }
    auto it = _entries.find(_lookup);
    const bool fresh = it == _entries.end();
    if (fresh) it = _entries.emplace(_lookup, Entry{}).first;
    Entry& e = it->second;
    e.lastUsed = _frame;
    if (ticket) {
        ticket->cache = _id;
        ticket->forgotten = _forgotten;
        ticket->mesh = keyMesh;
        ticket->colours = colours;
        ticket->qx = qx;
        ticket->qy = qy;
        ticket->entry = &e;
    }
    if (!fresh && !e.mesh.expired()) return &e.picture;

    const Mat4 toPicture = glm::scale(glm::translate(Mat4(1.0f), Vec3(ox, oy, 0.0f)), Vec3(sx, -sy, 1.0f));
    DrawList list;
    for (size_t i = 0; i < mesh->subMeshes.size(); ++i) {
        // With fewer colours than parts the last one repeats: two colours on four parts give parts
        // 2 and 3 colour 1.
        const Vec4 tint = partColors.empty() ? Vec4(1.0f) : partColors[std::min(i, partColors.size() - 1)];
        if (tint.a > 0.0f)
            AppendMeshPart(list, mesh->subMeshes[i], toPicture, tint, nullptr, 0, 0.0f, mesh->sortTriangles);
    }
    Bitmap picture(width, height, 0u);
    Rasterizer(picture).Draw(list);
    e.mesh = mesh;
    e.picture = Picture{Texture::FromPremultiplied(std::move(picture)), Vec2(ox, oy)};
    return &e.picture;
}

void ImpostorCache::EndFrame() {
    // The sweep looks at every picture, so it runs every few frames only.
    if (++_frame % kSweepFrames != 0) return;
    // An entry last used in frame 100 passes this test from frame 221 on, and goes at the sweep of
    // frame 224.
    if (std::erase_if(_entries, [this](const auto& e) { return e.second.lastUsed + kFramesKept < _frame; }) >
        0)
        ++_forgotten;
}

}  // namespace rw

/*
 * Gathers what matters of the current step as sets of world points, then projects each set to a
 * screen box that the HUD layout tests its own rectangles against. BoardKeepOutShapes does the
 * scene search, SeenThrough only the projection, and BoardKeepOuts chains the two. LevelSpan
 * measures heights from the same mesh corners. No state is kept between calls, so shapes describe
 * the scene as it stood when they were gathered.
 */
#include "content/screens/BoardKeepOuts.h"

#include <algorithm>

#include "balls/EndElasticController.h"
#include "balls/EndLevelController.h"
#include "balls/GlassController.h"
#include "board/BoardController.h"
#include "board/TileController.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"

namespace {

// DejaVu Sans Bold's capitals and digits are about this wide for their size.
constexpr float GLYPH_WIDTH = 0.68f;

// A label's corners: its letters' extent about its object.
void AddLabel(std::vector<KeepOutShape>& out, const char* what, const rw::WorldText* label) {
    if (!label || !label->enabled || label->text.empty() || !label->gameObject().activeInHierarchy()) return;
    // An estimate from the character count, not measured glyphs: "12" at font size 1 gives 0.68 *
    // 1 * 2 = 1.36 wide and 1 high.
    const float w =
        GLYPH_WIDTH * label->fontSize * static_cast<float>(std::max<size_t>(label->text.size(), 1));
    const float h = label->fontSize;
    KeepOutShape shape{what, {}, true};
    // The signs carry the full width and height, and the 0.5 below halves them about the object's
    // origin.
    for (const rw::Vec2 corner : {rw::Vec2(-w, -h), rw::Vec2(w, -h), rw::Vec2(-w, h), rw::Vec2(w, h)})
        shape.points.push_back(label->transform().TransformPoint(rw::Vec3(corner * 0.5f, 0.0f)));
    out.push_back(std::move(shape));
}

// The corners of every mesh under `root`, in the world.
std::vector<rw::Vec3> MeshCorners(const rw::GameObject& root) {
    std::vector<rw::Vec3> points;
    for (const rw::MeshRenderer* r : root.GetComponentsInChildren<rw::MeshRenderer>()) {
        if (!r->mesh || !r->enabled) continue;
        const rw::Vec3 lo = r->mesh->boundsMin(), hi = r->mesh->boundsMax();
        for (int k = 0; k < 8; ++k) {
            // Each bit of k picks the low or high side of one axis: k = 5 gives hi.x, lo.y, hi.z.
            const rw::Vec3 local(k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z);
            points.push_back(r->transform().TransformPoint(local));
        }
    }
    return points;
}

void AddMeshes(std::vector<KeepOutShape>& out, const char* what, const rw::GameObject& root) {
    KeepOutShape shape{what, MeshCorners(root), false};
    // SeenThrough reads the first point of each shape, so a shape without points must not get into
    // the list.
    if (!shape.points.empty()) out.push_back(std::move(shape));
}

// The world heights of every mesh under `root`, widened into [low, high].
void WorldHeights(const rw::GameObject& root, float& low, float& high, bool& any) {
    for (const rw::Vec3& p : MeshCorners(root)) {
        // While `any` is false the incoming low and high are overwritten, so callers need not set
        // them; sharing the flag across calls makes the range accumulate.
        low = any ? std::min(low, p.y) : p.y;
        high = any ? std::max(high, p.y) : p.y;
        any = true;
    }
}

}  // namespace

bool LevelSpan(const rw::Scene& scene, const BoardController& board, float& low, float& high) {
    bool any = false;
    for (const rw::Ref<rw::GameObject>& parent : board.tilesParents())
        if (const rw::GameObject* tiles = parent.Get()) WorldHeights(*tiles, low, high, any);
    // Without board meshes low and high stay as the caller left them, and glasses alone do not
    // count as a level.
    if (!any) return false;
    for (const GlassController* glass : scene.FindObjectsOfType<GlassController>()) {
        WorldHeights(glass->gameObject(), low, high, any);
        if (const rw::WorldText* label = glass->countBall.Get())
            high = std::max(high, label->transform().position().y + 0.5f * label->fontSize);
    }
    if (const EndLevelController* collector = scene.FindObjectOfType<EndLevelController>()) {
        // Measured apart so that only the collector's foot counts: boards spanning 0 to 10 with a
        // collector from -6 to -2 give -6 to 10.
        float zoneLow = 0.0f, zoneHigh = 0.0f;
        bool zone = false;
        WorldHeights(collector->gameObject(), zoneLow, zoneHigh, zone);
        if (zone) low = std::min(low, zoneLow);
    }
    return true;
}

bool Overlap(const rw::Rect& a, const rw::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::vector<KeepOutShape> BoardKeepOutShapes(const rw::Scene& scene, const BoardController& board,
                                             bool endZone) {
    std::vector<KeepOutShape> out;
    const int step = board.GetCurrentStep();
    const auto& parents = board.tilesParents();
    // A step outside the list yields no shapes, which leaves the HUD nothing to avoid.
    if (step < 0 || step >= static_cast<int>(parents.size())) return out;
    const bool last = step == static_cast<int>(parents.size()) - 1;
    if (const rw::GameObject* tiles = parents[static_cast<size_t>(step)].Get()) {
        // HudLayout::Clear compares the names "door label", "glass" and "glass count" to let
        // boards above the end zone be cut by the screen's edge, so renaming one here changes the
        // framing.
        for (const rw::WorldText* label : tiles->GetComponentsInChildren<rw::WorldText>())
            AddLabel(out, "door label", label);
        if (last && endZone) {
            for (const TileController* tile : tiles->GetComponentsInChildren<TileController>())
                if (tile->tile && tile->tile->isEnd) AddMeshes(out, "exit", tile->gameObject());
        }
    }
    for (const GlassController* glass : scene.FindObjectsOfType<GlassController>()) {
        if (glass->stepIndex != step) continue;
        AddMeshes(out, "glass", glass->gameObject());
        AddLabel(out, "glass count", glass->countBall.Get());
    }
    // The lock and the collector's count are added on the last step whatever `endZone` says; the
    // collector's meshes and the exits wait for it.
    if (!last) return out;
    if (const EndElasticController* elastic = scene.FindObjectOfType<EndElasticController>())
        AddLabel(out, "lock", elastic->countValue.Get());
    if (const EndLevelController* collector = scene.FindObjectOfType<EndLevelController>()) {
        AddLabel(out, "collector count", collector->countBallsText.Get());
        if (endZone) AddMeshes(out, "collector", collector->gameObject());
    }
    return out;
}

std::vector<KeepOut> SeenThrough(const std::vector<KeepOutShape>& shapes, const rw::Camera& camera) {
    std::vector<KeepOut> out;
    out.reserve(shapes.size());
    for (const KeepOutShape& shape : shapes) {
        KeepOut k{shape.what, {}, shape.label};
        const rw::Vec2 first = camera.WorldToScreen(shape.points.front());
        // Starting from a real point avoids a made-up initial box that could stretch the result.
        k.screen = {first, first};
        for (size_t i = 1; i < shape.points.size(); ++i) {
            const rw::Vec2 p = camera.WorldToScreen(shape.points[i]);
            // Minimum and maximum are taken after projection, because screen y runs down: points
            // at (100, 300) and (180, 260) give a box from (100, 260) to (180, 300).
            k.screen.min = glm::min(k.screen.min, p);
            k.screen.max = glm::max(k.screen.max, p);
        }
        out.push_back(std::move(k));
    }
    return out;
}

std::vector<KeepOut> BoardKeepOuts(const rw::Scene& scene, const rw::Camera& camera,
                                   const BoardController& board, bool endZone) {
    return SeenThrough(BoardKeepOutShapes(scene, board, endZone), camera);
}

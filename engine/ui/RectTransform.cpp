/*
 * Turns anchors, offsets and pivot into a rectangle and a local position, and takes moves made on
 * the transform back into the offsets. Rectangles are computed on demand up the parent chain,
 * while positions change only in ApplyLayout, which remembers what it wrote and under which
 * parent. The screen queries combine the current rectangle with the transform, so they need a
 * layout after fields change.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace rw {

Rect RectTransform::ParentRect() const {
    const Transform* parent = transform().parent();
    if (!parent) return Rect{};
    const GameObject& p = parent->gameObject();
    if (const auto* r = p.GetComponent<RectTransform>()) return r->rect();
    if (const auto* c = p.GetComponent<Canvas>()) return c->rect();
    return Rect{};
}

Rect RectTransform::rect() const {
    const Rect parent = ParentRect();
    // With a 1080 wide parent, anchors at 0 and 1 and a sizeDelta of -40, the width is 1040; a
    // pivot of 0.5 puts the left edge at -520.
    const Vec2 size = parent.PointAt(anchorMax) - parent.PointAt(anchorMin) + sizeDelta;
    const Vec2 min = -pivot * size;
    return Rect{min, min + size};
}

Vec2 RectTransform::PivotPositionInParent() const {
    const Rect parent = ParentRect();
    const Vec2 lo = parent.PointAt(anchorMin);
    const Vec2 hi = parent.PointAt(anchorMax);
    return lo + (hi - lo) * pivot + anchoredPosition;
}

void RectTransform::ApplyLayout() {
    Vec3& local = transform().localPosition;
    const Vec2 current{local.x, local.y};
    const Transform* parent = transform().parent();
    const ObjectId parentId = parent ? parent->gameObject().Id() : ObjectId{};
    // The first layout has nothing to compare with, so it skips both branches and the anchors
    // decide the position.
    if (_hasWritten && parentId != _writtenParent) {
        // Under a new parent: stay where the transform is now.
        anchoredPosition += current - PivotPositionInParent();
    } else if (_hasWritten && current != _written) {
        // Someone moved the transform since the last layout: keep the move.
        anchoredPosition += current - _written;
    }
    const Vec2 p = PivotPositionInParent();
    local.x = p.x;
    local.y = p.y;
    // Must be the exact values stored in the transform, or the next layout would take the
    // difference for a move.
    _written = p;
    _hasWritten = true;
    _writtenParent = parentId;
}

void RectTransform::GetScreenCorners(Vec2 corners[4]) const {
    const Rect r = rect();
    const Vec2 local[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
    const Mat4 m = transform().LocalToWorld();
    for (int i = 0; i < 4; ++i) {
        const Vec4 w = m * Vec4(local[i], 0.0f, 1.0f);
        corners[i] = Canvas::UiToScreen(Vec2(w));
    }
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    const Vec2 ui = Canvas::ScreenToUi(screen);
    const Vec3 local = transform().InverseTransformPoint(Vec3(ui, 0.0f));
    return rect().Contains(Vec2(local));
}

}  // namespace rw

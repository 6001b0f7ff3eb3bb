#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace rw {

class DrawList;
class ImpostorCache;
class TextRasterizer;

// What a renderer needs while it appends its part of a frame.
struct FrameContext {
    DrawList& list;
    TextRasterizer* text = nullptr;  // none: text is not drawn
    int width = 0;                   // target size in pixels
    int height = 0;
    // World to screen pixels (origin top-left, y down); z passes through as depth.
    Mat4 worldToScreen{1.0f};
    // Screen pixels per world unit.
    float pixelsPerUnit = 1.0f;
    // Pictures of screen-aligned meshes; none: such meshes are drawn triangle by triangle.
    ImpostorCache* impostors = nullptr;
    // Whether renderers may append what they kept from an earlier frame while nothing it came from
    // changed; off, everything is made afresh (the reference that kept drawing is checked against).
    bool reuse = true;

    // Whether a local box, mapped by `toScreen`, can touch the target.
    bool BoxVisible(const Mat4& toScreen, Vec3 min, Vec3 max) const {
        Vec2 lo(1e30f), hi(-1e30f);
        if (toScreen[1][0] == 0.0f && toScreen[2][0] == 0.0f && toScreen[0][1] == 0.0f &&
            toScreen[2][1] == 0.0f) {
            // Not turned (a ball, a flat tile): screen x follows local x alone and y local y alone, so
            // two opposite corners give the same bounds as all eight.
            const Vec2 a(toScreen * Vec4(min, 1.0f)), b(toScreen * Vec4(max, 1.0f));
            lo = glm::min(a, b);
            hi = glm::max(a, b);
            return hi.x >= -1 && hi.y >= -1 && lo.x <= width + 1 && lo.y <= height + 1;
        }
        for (int i = 0; i < 8; ++i) {
            const Vec3 corner((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
            const Vec2 s(toScreen * Vec4(corner, 1.0f));
            lo = glm::min(lo, s);
            hi = glm::max(hi, s);
        }
        // A pixel of margin for smoothed edges.
        return hi.x >= -1 && hi.y >= -1 && lo.x <= width + 1 && lo.y <= height + 1;
    }

    // The transform's world position, exactly as Transform::position() computes it, with the parent's
    // world matrix kept from one call to the next: siblings drawn in a row (a thousand balls under one
    // parent) share it. Nothing moves while a frame is drawn.
    Vec3 WorldPosition(const Transform& t) {
        const Transform* parent = t.parent();
        if (!parent) return t.localPosition;
        if (parent != _parentSeen) {
            _parentSeen = parent;
            const Transform* grand = parent->parent();
            if (grand && !grand->parent()) {
                // Under a root, the parent's world matrix is the root's local matrix times its own, as
                // LocalToWorld multiplies them; the root's is kept too (a ball's rim under each ball).
                if (grand != _grandSeen) {
                    _grandSeen = grand;
                    _grandLocal = grand->LocalMatrix();
                }
                _parentWorld = _grandLocal * parent->LocalMatrix();
            } else {
                _parentWorld = parent->LocalToWorld();
            }
        }
        return Vec3(_parentWorld * Vec4(t.localPosition, 1.0f));
    }

    const Transform* _parentSeen = nullptr;
    Mat4 _parentWorld{1.0f};
    const Transform* _grandSeen = nullptr;
    Mat4 _grandLocal{1.0f};
};

}  // namespace rw

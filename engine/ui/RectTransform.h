#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Rect.h"

namespace rw {

// The screen rectangle of a UI element, placed inside its parent's rectangle by anchors.
//
// Anchors are normalised to the parent rectangle: (0, 0) is its lower-left corner, (1, 1) its upper-right.
// The element's rectangle spans from anchorMin to anchorMax in the parent, grown by sizeDelta; its pivot
// sits at anchoredPosition from the anchor point that the pivot picks between the two anchors. Units are
// canvas units (the canvas's reference resolution), y up.
//
// The rectangle drives the object's transform: each layout writes the pivot's place into the local
// position. A move made directly on the transform (a tween of the world position, say) is kept: the next
// layout folds it into anchoredPosition. So is the place of an element moved under another parent.
class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};

    // Anchors and offsets in one call: the element fills the parent between the anchors.
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Anchors at one point, a fixed size: the usual placement of a button or an icon.
    void SetPoint(Vec2 anchor, Vec2 position, Vec2 size) {
        anchorMin = anchorMax = anchor;
        anchoredPosition = position;
        sizeDelta = size;
    }
    // Anchors spanning the whole parent with no offsets.
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        anchoredPosition = {0, 0};
        sizeDelta = {0, 0};
    }

    // This element's rectangle in its own local space (the pivot at the origin), from the current fields
    // and the parent chain. Always current: it does not wait for a layout.
    Rect rect() const;
    // The rectangle of the parent element that the anchors refer to, in the parent's local space: the
    // canvas's rectangle at the top, an empty rectangle at the origin under a parent without one.
    Rect ParentRect() const;
    // Where the pivot belongs in the parent's local space.
    Vec2 PivotPositionInParent() const;

    // Corners of the rectangle in screen pixels (origin top-left, y down), lower-left first, counter-
    // clockwise as seen on screen. Uses the transforms as of the last layout.
    void GetScreenCorners(Vec2 corners[4]) const;
    // Whether a screen pixel (origin top-left) lies inside the rectangle.
    bool ContainsScreenPoint(Vec2 screen) const;

    // Writes the pivot position into the local position (see the class comment). Called by the canvas
    // layout, parents before children.
    void ApplyLayout();

    std::unique_ptr<Component> CloneComponent() const override {
        return std::make_unique<RectTransform>(*this);
    }

  private:
    Vec2 _written{0, 0};
    bool _hasWritten = false;
    // The parent at the last layout: a new parent (a clone placed elsewhere, a re-parenting) keeps the
    // transform's place instead of folding a move measured against the old parent.
    ObjectId _writtenParent;
};

}  // namespace rw

#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace rw {

class RectTransform;

// Tweens of a screen rectangle: its anchors, and the y of its anchored position. Bound to the rectangle's
// object like every Tween; they write nothing once the rectangle is gone.
namespace RectTweens {

Tween AnchorMin(RectTransform& target, Vec2 to, float duration);
Tween AnchorMax(RectTransform& target, Vec2 to, float duration);
Tween AnchorPosY(RectTransform& target, float to, float duration);

}  // namespace RectTweens
}  // namespace rw

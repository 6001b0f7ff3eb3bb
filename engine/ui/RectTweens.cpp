/*
 * Builds tweens that move the anchors or the vertical offset of a RectTransform by reading and
 * writing its public fields, leaving the placement to its layout.
 */
#include "engine/ui/RectTweens.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace rw {
namespace {

// A value of a rectangle, through its handle: the tween writes nothing once the rectangle is gone.
template <class T>
Tween RectTween(RectTransform& target, T RectTransform::*field, T end, float duration) {
    // Both lambdas copy this handle and so hold no plain reference to the target, which may be
    // destroyed while the tween still runs. The getter then yields T{}.
    const Ref<RectTransform> rect(&target);
    return Tween::To<T>(
        target.gameObject(), [rect, field] { return rect ? (*rect).*field : T{}; },
        [rect, field](const T& value) {
            if (RectTransform* r = rect.Get()) r->*field = value;
        },
        end, duration);
}

}  // namespace

Tween RectTweens::AnchorMin(RectTransform& target, Vec2 to, float duration) {
    return RectTween(target, &RectTransform::anchorMin, to, duration);
}

Tween RectTweens::AnchorMax(RectTransform& target, Vec2 to, float duration) {
    return RectTween(target, &RectTransform::anchorMax, to, duration);
}

// A pointer to member reaches a whole Vec2 field, not the y inside it, so this one needs its own
// lambdas. The x is left as it is.
Tween RectTweens::AnchorPosY(RectTransform& target, float to, float duration) {
    const Ref<RectTransform> rect(&target);
    return Tween::To<float>(
        target.gameObject(), [rect] { return rect ? rect->anchoredPosition.y : 0.0f; },
        [rect](const float& y) {
            if (RectTransform* r = rect.Get()) r->anchoredPosition.y = y;
        },
        to, duration);
}

}  // namespace rw

#pragma once

#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/NodeHandle.h"

namespace rw {

class GameObject;
class Transform;

// A handle to a running tween: a value that moves a property from where it is when the tween starts
// (after its delay) to an end value over a duration, on scaled game time. Creating one starts it; the
// setters below configure it in the same statement:
//
//     rw::Tween::MoveY(transform(), 5.0f, 0.15f).SetEase(rw::Ease::OutBack).SetDelay(0.2f).OnComplete([] {});
//
// A tween is bound to its target's object: when that object is destroyed the tween stops where it is and
// its completion never runs. Two tweens on one property both run; the one created later writes last.
// A zero-length tween writes its end value in the scene's next tween pass, this frame when started before
// it. The handle is safe to keep: once the tween has finished or gone, it does nothing.
// SetDelay, OnComplete (run once, after the end value has been written), Kill and IsActive come from
// NodeHandle.
class Tween : public detail::NodeHandle<Tween> {
  public:
    Tween() = default;

    Tween& SetEase(Ease ease);

    // World position, whole or one axis.
    static Tween Move(Transform& target, Vec3 to, float duration);
    static Tween MoveX(Transform& target, float to, float duration);
    static Tween MoveY(Transform& target, float to, float duration);
    static Tween MoveZ(Transform& target, float to, float duration);
    // Local position, whole or one axis.
    static Tween LocalMove(Transform& target, Vec3 to, float duration);
    static Tween LocalMoveX(Transform& target, float to, float duration);
    static Tween LocalMoveY(Transform& target, float to, float duration);
    static Tween LocalMoveZ(Transform& target, float to, float duration);
    // World or local rotation to Euler angles in degrees, turning the short way.
    static Tween Rotate(Transform& target, Vec3 eulerDegrees, float duration);
    static Tween LocalRotate(Transform& target, Vec3 eulerDegrees, float duration);
    // Local scale, uniform or per axis.
    static Tween Scale(Transform& target, float to, float duration);
    static Tween Scale(Transform& target, Vec3 to, float duration);

    // Colour alpha of any component with a `Vec4 color` (texts, images, sprite renderers). Bound to the
    // component's object; writes nothing once the component itself is gone.
    template <class C>
    requires requires(C& c) { c.color.a = 0.0f; }
    static Tween Fade(C& target, float alpha, float duration) {
        const Ref<C> ref(&target);
        return To<float>(
            target.gameObject(), [ref] { return ref ? ref->color.a : 0.0f; },
            [ref](const float& a) {
                if (C* c = ref.Get()) c->color.a = a;
            },
            alpha, duration);
    }

    // Any float or vector value reached through a getter and a setter, bound to `owner`: the getter and
    // setter are only called while owner lives.
    template <class T>
    static Tween To(GameObject& owner, std::function<T()> getter, std::function<void(const T&)> setter, T end,
                    float duration) {
        return Start(owner,
                     std::make_unique<detail::ValueTrack<T>>(std::move(getter), std::move(setter), end),
                     duration);
    }
    // The same with a track of one's own.
    static Tween Start(GameObject& owner, std::unique_ptr<detail::TweenTrack> track, float duration);

  private:
    friend class Sequence;
    explicit Tween(const std::shared_ptr<detail::TweenNode>& node) : NodeHandle(node) {}
};

}  // namespace rw

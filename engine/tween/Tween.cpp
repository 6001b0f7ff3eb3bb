/*
 * Turns each property tween into a track and a node handed to the scene's TweenRunner. Position
 * and scale tweens go through TransformTween, which gives Tween::To a getter and a setter;
 * rotations build a RotationTrack. Both paths end in Start. The start value is read once, when the
 * node begins, and the blend is written on each pass from then until the node finishes.
 */
#include "engine/tween/Tween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenRunner.h"

namespace rw {
namespace {

// A value of a transform, read and written through the owner's handle so nothing raw is kept.
template <class T>
Tween TransformTween(Transform& target, T (*get)(const Transform&), void (*set)(Transform&, T), T end,
                     float duration) {
    // The lambdas keep this handle and look the transform up at each call. They dereference it
    // unchecked, which holds because TweenNode::GoTo tests its owner, this same object, before it
    // touches the track.
    const Ref<GameObject> owner(&target.gameObject());
    return Tween::To<T>(
        target.gameObject(), [owner, get] { return get(owner->transform()); },
        [owner, set](const T& value) { set(owner->transform(), value); }, end, duration);
}

// Rotation by spherical interpolation between the start and end orientations: the short way round, and
// out-back overshoots along the same arc.
class RotationTrack final : public detail::TweenTrack {
  public:
    RotationTrack(Ref<GameObject> owner, Quat end, bool local) : _owner(owner), _end(end), _local(local) {}
    // Read here and not in the constructor, so a delayed tween or a later sequence step turns from
    // wherever the object points by then.
    void Begin() override {
        const Transform& t = _owner->transform();
        _start = _local ? t.localRotation : t.rotation();
    }
    void Apply(float progress) override {
        // Halfway through a 90 degree turn this gives 45. For nearly equal orientations glm's
        // slerp falls back to a linear blend, whose result can be slightly off unit length, hence
        // the normalize.
        const Quat q = glm::normalize(glm::slerp(_start, _end, progress));
        Transform& t = _owner->transform();
        if (_local) {
            t.localRotation = q;
        } else {
            t.SetRotation(q);
        }
    }

  private:
    Ref<GameObject> _owner;
    // Identity until Begin overwrites it, which happens before the first Apply.
    Quat _start{1, 0, 0, 0};
    Quat _end;
    bool _local;
};

Vec3 WorldPosition(const Transform& t) {
    return t.position();
}
void SetWorldPosition(Transform& t, Vec3 p) {
    t.SetPosition(p);
}
Vec3 LocalPosition(const Transform& t) {
    return t.localPosition;
}
void SetLocalPosition(Transform& t, Vec3 p) {
    t.localPosition = p;
}

// One axis of the world position; the other two are left to whatever else moves them.
template <int Axis>
Tween MoveAxis(Transform& target, float to, float duration) {
    return TransformTween<float>(
        target, [](const Transform& t) { return t.position()[Axis]; },
        [](Transform& t, float v) {
            // Read afresh on each write, so a MoveX and a MoveY can run together on one object
            // without undoing each other.
            Vec3 p = t.position();
            p[Axis] = v;
            t.SetPosition(p);
        },
        to, duration);
}

template <int Axis>
Tween LocalMoveAxis(Transform& target, float to, float duration) {
    return TransformTween<float>(
        target, [](const Transform& t) { return t.localPosition[Axis]; },
        [](Transform& t, float v) { t.localPosition[Axis] = v; }, to, duration);
}

}  // namespace

Tween Tween::Start(GameObject& owner, std::unique_ptr<detail::TweenTrack> track, float duration) {
    auto node = std::make_shared<detail::TweenNode>(owner, std::move(track), duration);
    // The runner's list keeps the node alive from here on. The returned handle is weak, so letting
    // it go does not stop the tween.
    TweenRunner::Of(owner.scene()).Add(node);
    return Tween(node);
}

// The node reads its ease on each pass, so a change in mid-run takes effect at the next one.
// Without this call it stays OutQuad.
Tween& Tween::SetEase(Ease ease) {
    if (auto node = _node.lock()) node->ease = ease;
    return *this;
}

Tween Tween::Move(Transform& target, Vec3 to, float duration) {
    return TransformTween<Vec3>(target, WorldPosition, SetWorldPosition, to, duration);
}
Tween Tween::MoveX(Transform& target, float to, float duration) {
    return MoveAxis<0>(target, to, duration);
}
Tween Tween::MoveY(Transform& target, float to, float duration) {
    return MoveAxis<1>(target, to, duration);
}
Tween Tween::MoveZ(Transform& target, float to, float duration) {
    return MoveAxis<2>(target, to, duration);
}

Tween Tween::LocalMove(Transform& target, Vec3 to, float duration) {
    return TransformTween<Vec3>(target, LocalPosition, SetLocalPosition, to, duration);
}
Tween Tween::LocalMoveX(Transform& target, float to, float duration) {
    return LocalMoveAxis<0>(target, to, duration);
}
Tween Tween::LocalMoveY(Transform& target, float to, float duration) {
    return LocalMoveAxis<1>(target, to, duration);
}
Tween Tween::LocalMoveZ(Transform& target, float to, float duration) {
    return LocalMoveAxis<2>(target, to, duration);
}

// Only the final orientation survives the conversion to a quaternion: from 0, a target of 350
// degrees about one axis turns 10 degrees backwards, and 360 does not turn at all.
Tween Tween::Rotate(Transform& target, Vec3 eulerDegrees, float duration) {
    return Start(target.gameObject(),
                 std::make_unique<RotationTrack>(&target.gameObject(), math::FromEuler(eulerDegrees), false),
                 duration);
}
Tween Tween::LocalRotate(Transform& target, Vec3 eulerDegrees, float duration) {
    return Start(target.gameObject(),
                 std::make_unique<RotationTrack>(&target.gameObject(), math::FromEuler(eulerDegrees), true),
                 duration);
}

Tween Tween::Scale(Transform& target, float to, float duration) {
    return Scale(target, Vec3(to), duration);
}
Tween Tween::Scale(Transform& target, Vec3 to, float duration) {
    return TransformTween<Vec3>(
        target, [](const Transform& t) { return t.localScale; },
        [](Transform& t, Vec3 s) { t.localScale = s; }, to, duration);
}

}  // namespace rw

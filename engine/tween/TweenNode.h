#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"

namespace rw {

class GameObject;

namespace detail {

// What a property tween changes. Begin reads the start value when the tween starts (after its delay);
// Apply writes the blend for an eased progress, which out-back may carry past 1.
class TweenTrack {
  public:
    virtual ~TweenTrack() = default;
    virtual void Begin() = 0;
    virtual void Apply(float progress) = 0;
};

// A blend of any value with + and * by a float (float, Vec2, Vec3, Vec4) through a getter and a setter.
template <class T>
class ValueTrack final : public TweenTrack {
  public:
    ValueTrack(std::function<T()> get, std::function<void(const T&)> set, T end)
        : _get(std::move(get)), _set(std::move(set)), _end(end) {}
    void Begin() override { _start = _get(); }
    void Apply(float progress) override { _set(_start + (_end - _start) * progress); }

  private:
    std::function<T()> _get;
    std::function<void(const T&)> _set;
    T _start{};
    T _end;
};

// One tween or one sequence, bound to an owner object. Time runs from when it was created; the delay comes
// first, then the duration. A property tween drives a track; a sequence drives its steps, each placed at a
// time on the sequence's own clock.
class TweenNode {
  public:
    // A property tween of `duration` seconds.
    TweenNode(GameObject& owner, std::unique_ptr<TweenTrack> track, float duration);
    // An empty sequence; steps are added before it starts.
    explicit TweenNode(GameObject& owner);

    Ease ease = Ease::OutQuad;
    float delay = 0;
    std::function<void()> onComplete;

    // Moves the clock on by dt seconds (tweens that run on their own).
    bool Advance(double dt) { return GoTo(_clock += dt); }
    // Brings the node to `time` seconds after it was created: writes its value, or runs the steps due, and
    // completes it when the time reaches its end. Returns false once it has finished: completed, killed, or
    // dropped because its owner is gone (then without its completion).
    bool GoTo(double time);

    void Kill() { _killed = true; }
    bool finished() const { return _finished; }
    // Not finished, not killed, and its owner still there.
    bool alive() const { return !_finished && !Dropped(); }
    // True once time has started to run for it; a sequence only takes steps that have not.
    bool started() const { return _clock > 0 || _begun; }
    // Placed inside a sequence: the sequence runs it, the runner no longer does.
    bool nested() const { return _nested; }
    // Length without the delay, and with it.
    double duration() const { return _duration; }
    double span() const { return delay + _duration; }

    // Sequence building, refused once the sequence has started.
    bool Append(std::shared_ptr<TweenNode> step);
    bool Join(std::shared_ptr<TweenNode> step);
    bool AppendInterval(float seconds);
    bool AppendCallback(std::function<void()> callback);

  private:
    struct Step {
        double at;
        std::shared_ptr<TweenNode> node;  // or
        std::function<void()> callback;
        bool done = false;
    };
    bool Insert(double at, std::shared_ptr<TweenNode> step);
    bool Dropped() const;
    bool RunSteps(double local, bool complete);

    Ref<GameObject> _owner;
    std::unique_ptr<TweenTrack> _track;  // null for a sequence
    std::vector<Step> _steps;            // in order of time
    double _duration = 0;
    double _lastInsert = 0;  // where the last appended step starts, for Join
    double _clock = 0;
    bool _begun = false;
    bool _finished = false;
    bool _killed = false;
    bool _nested = false;
};

}  // namespace detail
}  // namespace rw

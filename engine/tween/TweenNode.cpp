#include "engine/tween/TweenNode.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"

namespace rw::detail {
namespace {
// Frame times add up in binary with tiny errors; this much early still counts as on time, so that a 0.15 s
// tween at 60 frames a second ends on the ninth frame, not the tenth.
constexpr double kEpsilon = 1e-6;
constexpr double kForever = std::numeric_limits<double>::infinity();
}  // namespace

TweenNode::TweenNode(GameObject& owner, std::unique_ptr<TweenTrack> track, float duration)
    : _owner(&owner), _track(std::move(track)), _duration(std::max(0.0f, duration)) {}

TweenNode::TweenNode(GameObject& owner) : _owner(&owner) {}

bool TweenNode::Dropped() const {
    if (_killed) return true;
    const GameObject* owner = _owner.Get();
    return !owner || owner->IsDestroying();
}

bool TweenNode::GoTo(double time) {
    if (_finished) return false;
    if (Dropped()) {
        _finished = true;
        return false;
    }
    const double local = time - delay;
    if (local + kEpsilon < 0) return true;
    const bool complete = local + kEpsilon >= _duration;
    if (!_begun) {
        _begun = true;
        if (_track) _track->Begin();
    }
    if (_track) {
        const double linear = complete ? 1.0 : std::clamp(local / _duration, 0.0, 1.0);
        _track->Apply(EaseValue(ease, static_cast<float>(linear)));
    } else if (!RunSteps(local, complete)) {
        _finished = true;
        return false;
    }
    if (!complete) return true;
    _finished = true;
    if (onComplete) {
        // Moved out first: the completion may start new tweens or destroy this node's owner.
        auto done = std::move(onComplete);
        done();
    }
    return false;
}

bool TweenNode::RunSteps(double local, bool complete) {
    // Steps cannot be added once the sequence has begun, so the list stays put while callbacks run.
    for (Step& step : _steps) {
        if (step.done) continue;
        if (!complete && local + kEpsilon < step.at) break;
        if (step.callback) {
            step.done = true;
            step.callback();
        } else {
            step.done = !step.node->GoTo(complete ? kForever : local - step.at);
        }
        if (Dropped()) return false;
    }
    return true;
}

bool TweenNode::Insert(double at, std::shared_ptr<TweenNode> step) {
    if (_track || started() || !step || step.get() == this || step->started() || step->_nested) return false;
    step->_nested = true;
    _duration = std::max(_duration, at + step->span());
    _steps.push_back(Step{at, std::move(step), nullptr});
    return true;
}

bool TweenNode::Append(std::shared_ptr<TweenNode> step) {
    const double at = _duration;
    if (!Insert(at, std::move(step))) return false;
    _lastInsert = at;
    return true;
}

bool TweenNode::Join(std::shared_ptr<TweenNode> step) {
    return Insert(_lastInsert, std::move(step));
}

bool TweenNode::AppendInterval(float seconds) {
    if (_track || started()) return false;
    _duration += std::max(0.0f, seconds);
    return true;
}

bool TweenNode::AppendCallback(std::function<void()> callback) {
    if (_track || started()) return false;
    if (!callback) return true;
    _lastInsert = _duration;
    _steps.push_back(Step{_duration, nullptr, std::move(callback)});
    return true;
}

}  // namespace rw::detail

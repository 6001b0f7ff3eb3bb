#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Tween.h"

namespace rw {

class GameObject;

// A handle to a timeline of tweens and callbacks that runs as one. Build it in the statement that creates
// it, before the scene's next tween pass; once it has started, nothing more can be added.
//
//     rw::Sequence::Create(gameObject())
//         .Append(rw::Tween::Move(t, scatter, 0.2f).SetEase(rw::Ease::OutBack))
//         .Append(rw::Tween::Move(t, target, 0.4f).SetEase(rw::Ease::Linear))
//         .OnComplete([] {});
//
// The sequence is bound to `owner` and dies silently with it; each step is also bound to its own target,
// and a step whose target goes is skipped while the rest plays on. A tween put into a sequence no longer
// runs on its own; configure it (ease, delay) before adding it: its delay counts as part of its place.
// SetDelay, OnComplete (run once, after the last step), Kill and IsActive come from NodeHandle.
class Sequence : public detail::NodeHandle<Sequence> {
  public:
    Sequence() = default;
    static Sequence Create(GameObject& owner);

    // After everything added so far.
    Sequence& Append(const Tween& tween);
    // At the same time as the last appended tween or callback.
    Sequence& Join(const Tween& tween);
    // A pause at the end.
    Sequence& AppendInterval(float seconds);
    // A call at the end.
    Sequence& AppendCallback(std::function<void()> action);

    // Length of the timeline in seconds, the sequence's delay excluded.
    float duration() const;

  private:
    explicit Sequence(const std::shared_ptr<detail::TweenNode>& node) : NodeHandle(node) {}
};

}  // namespace rw

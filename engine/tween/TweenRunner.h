#pragma once

namespace rw {

// The running tweens of one scene. (Placeholder until the tween library lands.)
class TweenRunner {
  public:
    void Advance(float /*dt*/) {}
};

}  // namespace rw

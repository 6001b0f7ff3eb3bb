#pragma once

#include <memory>
#include <vector>

#include "engine/core/SceneSystem.h"

namespace rw {

class Scene;

namespace detail {
class TweenNode;
}

// The running tweens and sequences of one scene, stepped once a frame on scaled game time after the timed
// tasks. Completions run inside Advance; they may start tweens or destroy objects. Everything here goes
// with the scene.
class TweenRunner final : public SceneSystem {
  public:
    TweenRunner();
    ~TweenRunner() override;
    // The scene's tweens.
    static TweenRunner& Of(Scene& scene);
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // Takes a new tween. Its time starts with the next Advance; one added by a completion during an Advance
    // is brought up to date in that same pass with no time gone, so a zero-length tween lands this frame.
    void Add(std::shared_ptr<detail::TweenNode> node);

    // Moves every tween on by dt seconds, in the order they were created; finished ones go.
    void Advance(float dt);

    // Tweens and sequences running on their own (steps of a sequence are not counted).
    int count() const;

  private:
    std::vector<std::shared_ptr<detail::TweenNode>> _nodes;
};

}  // namespace rw

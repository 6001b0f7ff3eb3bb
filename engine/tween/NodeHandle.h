#pragma once

#include <functional>
#include <memory>

#include "engine/tween/TweenNode.h"

namespace rw::detail {

// What the handles of a tween and of a sequence share: a weak link to their node, and the setters and
// queries over it. A handle whose node has finished or gone does nothing.
template <class Self>
class NodeHandle {
  public:
    // Seconds to wait before starting; a tween reads its start value when the wait is over.
    Self& SetDelay(float seconds) {
        if (auto node = _node.lock()) node->delay = seconds > 0 ? seconds : 0;
        return static_cast<Self&>(*this);
    }
    // Runs once, at the end. Not run if the node is killed or its owner goes.
    Self& OnComplete(std::function<void()> action) {
        if (auto node = _node.lock(); node && !node->finished()) node->onComplete = std::move(action);
        return static_cast<Self&>(*this);
    }

    // Stops it where it is, without its completion.
    void Kill() {
        if (auto node = _node.lock()) node->Kill();
    }
    // Waiting for its delay or running.
    bool IsActive() const {
        auto node = _node.lock();
        return node && node->alive();
    }

  protected:
    NodeHandle() = default;
    explicit NodeHandle(const std::shared_ptr<TweenNode>& node) : _node(node) {}

    std::weak_ptr<TweenNode> _node;
};

}  // namespace rw::detail

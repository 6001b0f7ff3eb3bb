/*
 * Steps a scene's tween nodes in creation order, then erases the finished and nested ones after
 * the loop, so indexes hold while completions run.
 */
#include "engine/tween/TweenRunner.h"

#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/tween/TweenNode.h"

namespace rw {

TweenRunner::TweenRunner() = default;
TweenRunner::~TweenRunner() = default;

TweenRunner& TweenRunner::Of(Scene& scene) {
    return scene.system<TweenRunner>();
}

void TweenRunner::Add(std::shared_ptr<detail::TweenNode> node) {
    if (node) _nodes.push_back(std::move(node));
}

void TweenRunner::Advance(float dt) {
    const size_t before = _nodes.size();
    // Index loop: completions may add tweens, which land at the end and are reached in this same pass.
    for (size_t i = 0; i < _nodes.size(); ++i) {
        // Refers to the node itself, not to its slot in the vector, so it stays valid when a
        // completion's Add reallocates _nodes.
        detail::TweenNode& node = *_nodes[i];
        if (node.nested() || node.finished()) continue;
        node.Advance(i < before ? dt : 0.0);
    }
    auto gone = [](const auto& node) { return node->finished() || node->nested(); };
    _nodes.erase(std::remove_if(_nodes.begin(), _nodes.end(), gone), _nodes.end());
}

// A killed node still counts until the next Advance marks it finished.
int TweenRunner::count() const {
    return static_cast<int>(std::count_if(
        _nodes.begin(), _nodes.end(), [](const auto& node) { return !node->finished() && !node->nested(); }));
}

}  // namespace rw

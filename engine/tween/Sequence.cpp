/*
 * Builds a timeline by forwarding each call to a TweenNode held by the scene's TweenRunner. The
 * adders lock both weak handles and pass the tween's node on; if either has expired, the call
 * changes nothing. The runner's next pass drops an added tween from its own list.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenRunner.h"

namespace rw {

Sequence Sequence::Create(GameObject& owner) {
    auto node = std::make_shared<detail::TweenNode>(owner);
    TweenRunner::Of(owner.scene()).Add(node);
    return Sequence(node);
}

Sequence& Sequence::Append(const Tween& tween) {
    auto node = _node.lock();
    auto step = tween._node.lock();
    // Refused when the sequence has started or the tween already runs (or sits in a sequence).
    if (node && step) RW_ASSERT(node->Append(step));
    return *this;
}

// After appending tweens of 0.2 s and 0.4 s, a joined one starts at 0.2, beside the second.
Sequence& Sequence::Join(const Tween& tween) {
    auto node = _node.lock();
    auto step = tween._node.lock();
    if (node && step) RW_ASSERT(node->Join(step));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto node = _node.lock()) RW_ASSERT(node->AppendInterval(seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> action) {
    if (auto node = _node.lock()) RW_ASSERT(node->AppendCallback(std::move(action)));
    return *this;
}

float Sequence::duration() const {
    auto node = _node.lock();
    return node ? static_cast<float>(node->duration()) : 0.0f;
}

}  // namespace rw

#include "engine/ui/Animator.h"

namespace rw {

void Animator::Update() {
    std::vector<std::function<void()>> due;
    for (auto it = _set.begin(); it != _set.end();) {
        auto listeners = _listeners.find(*it);
        if (listeners == _listeners.end() || listeners->second.empty()) {
            ++it;
            continue;
        }
        due.insert(due.end(), listeners->second.begin(), listeners->second.end());
        it = _set.erase(it);
    }
    // Run after the scan: a listener may set triggers, which then wait for the next Update.
    for (const auto& action : due) {
        if (action) action();
    }
}

}  // namespace rw

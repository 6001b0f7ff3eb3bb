#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace rw {

// An animation controller driven by named triggers. What a trigger plays is code: the listeners added
// for its name (usually tweens). SetTrigger marks the trigger; the animator's next Update, while it is
// enabled and active, runs the trigger's listeners and clears it. A trigger nobody listens to stays set.
class Animator : public Component {
  public:
    void SetTrigger(const std::string& name) { _set.insert(name); }
    void ResetTrigger(const std::string& name) { _set.erase(name); }
    bool IsTriggerSet(const std::string& name) const { return _set.count(name) != 0; }

    void AddTriggerListener(const std::string& name, std::function<void()> action) {
        _listeners[name].push_back(std::move(action));
    }

    void Update() override;

  private:
    std::set<std::string> _set;
    std::map<std::string, std::vector<std::function<void()>>> _listeners;
};

}  // namespace rw

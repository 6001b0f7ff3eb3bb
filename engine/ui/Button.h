#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace rw {

// The actions run by a click, in the order they were added.
class ClickEvent {
  public:
    void AddListener(std::function<void()> action) { _actions.push_back(std::move(action)); }
    void RemoveAllListeners() { _actions.clear(); }
    int listenerCount() const { return static_cast<int>(_actions.size()); }
    // Runs every action; actions added meanwhile wait for the next click.
    void Invoke() const {
        const auto actions = _actions;
        for (const auto& a : actions) {
            if (a) a();
        }
    }

  private:
    std::vector<std::function<void()>> _actions;
};

// A clickable area of a canvas: its object's RectTransform. A press and a release both inside it click
// it, which runs onClick. Only enabled, interactable buttons on active objects take clicks; where buttons
// overlap, the one drawn last (on top) takes it.
class Button : public Component {
  public:
    ClickEvent onClick;
    bool interactable = true;

    // Runs the click's actions, as a real click would.
    void Click() {
        if (interactable) onClick.Invoke();
    }
};

}  // namespace rw

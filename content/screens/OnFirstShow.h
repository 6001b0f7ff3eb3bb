#pragma once

#include <functional>
#include <utility>

#include "engine/core/Component.h"

// Runs an action once, in the first frame its object is active: on a canvas the game manager switches
// on, the moment the screen is first shown.
class OnFirstShow : public rw::Component {
  public:
    std::function<void()> action;

    void Update() override {
        if (!action) return;
        auto run = std::move(action);
        action = nullptr;
        run();
    }
};

#pragma once

#include "engine/core/Component.h"

// Removes its object, with its children, `duration` seconds of game time after the scene starts it.
class DestroyObject : public rw::Component {
  public:
    float duration = 0.0f;

    void Start() override;
};

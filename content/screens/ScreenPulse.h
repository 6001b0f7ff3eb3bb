#pragma once

#include "engine/core/Component.h"

// Breathes its object's scale gently (a prompt waiting for a tap), on real time so that slow motion does
// not slow it.
class ScreenPulse : public rw::Component {
  public:
    float amplitude = 0.06f;
    float period = 1.4f;

    void Update() override;
};

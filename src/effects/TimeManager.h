#pragma once

#include "engine/core/Component.h"

// Slow motion. Every physics step the time scale becomes SlowDownFactor while slow motion is on and 1
// otherwise, and the fixed step follows it (time scale × 0.02 s), so physics keeps 50 steps per second of
// game time. A factor that is not above zero would stop the physics steps, and with them this component,
// for good: it is refused and the game runs at normal speed.
class TimeManager : public rw::Component {
  public:
    float SlowDownFactor = 0.05f;

    static constexpr float FIXED_STEP = 0.02f;

    // Turns slow motion on; refused while SlowDownFactor is not above zero.
    void EnableSlowMotion();
    void DisableSlowMotion();
    bool IsSlowMotion() const { return DoSlowMotion; }

    // Ends slow motion on every time manager of the scene (a lost level plays on at normal speed).
    static void DisableAll(rw::Scene& scene);

    void FixedUpdate() override;

  private:
    bool FactorUsable() const;

    bool DoSlowMotion = false;
};

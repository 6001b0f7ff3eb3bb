/*
 * The switches only set a flag; FixedUpdate turns it into the global time scale, so a change shows
 * at the next physics step.
 */
#include "effects/TimeManager.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

bool TimeManager::FactorUsable() const {
    return std::isfinite(SlowDownFactor) && SlowDownFactor > 0.0f;
}

void TimeManager::EnableSlowMotion() {
    if (FactorUsable()) DoSlowMotion = true;
}

void TimeManager::DisableSlowMotion() {
    DoSlowMotion = false;
}

void TimeManager::DisableAll(rw::Scene& scene) {
    for (TimeManager* manager : scene.FindObjectsOfType<TimeManager>(true))
        manager->DisableSlowMotion();
}

void TimeManager::FixedUpdate() {
    // The factor is tested again because it is public and can change after slow motion was
    // enabled.
    rw::Time::timeScale = DoSlowMotion && FactorUsable() ? SlowDownFactor : 1.0f;
    // Uses the scale just set: a factor of 0.05 gives 0.05 × 0.02 = 0.001 s.
    rw::Time::fixedDeltaTime = rw::Time::timeScale * FIXED_STEP;
}

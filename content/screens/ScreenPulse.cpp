/*
 * Sets the object's scale from a sine of unscaled time, overwriting x, y and z on each update.
 */
#include "content/screens/ScreenPulse.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void ScreenPulse::Update() {
    const float phase =
        static_cast<float>(std::fmod(rw::Time::unscaledTime, static_cast<double>(period))) / period;
    // At the defaults this swings between 0.94 and 1.06.
    const float s = 1.0f + amplitude * std::sin(phase * 2.0f * rw::kPi);
    transform().localScale = rw::Vec3(s, s, 1.0f);
}

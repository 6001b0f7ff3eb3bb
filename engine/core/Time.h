#pragma once

#include "engine/core/ContextValue.h"

namespace rw {

// The frame loop's clock, one per engine context. `timeScale` scales game time (0 pauses it); unscaled
// values follow the host's frame time. The frame loop writes the frame's values once, at its start.
struct Clock {
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    int maxFixedStepsPerFrame = 8;

    float deltaTime = 0.0f;  // of the frame
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    long frameCount = 0;
    // The length of the fixed step under way, 0 between steps: inside FixedUpdate, deltaTime reads it.
    float stepDeltaTime = 0.0f;

    // While one lives, a fixed step of `length` is under way: deltaTime reads the step, the frame's own
    // value stays as it was.
    class StepScope {
      public:
        StepScope(Clock& clock, float length) : _clock(clock) { _clock.stepDeltaTime = length; }
        ~StepScope() { _clock.stepDeltaTime = 0.0f; }
        StepScope(const StepScope&) = delete;
        StepScope& operator=(const StepScope&) = delete;

      private:
        Clock& _clock;
    };
};

// The current engine context's clock.
Clock& CurrentClock();

namespace clock_field {
template <class T, T Clock::*Member>
T& Of() {
    return CurrentClock().*Member;
}
// The frame's delta time, or the step's inside a fixed step.
inline float& DeltaTime() {
    Clock& c = CurrentClock();
    return c.stepDeltaTime > 0.0f ? c.stepDeltaTime : c.deltaTime;
}
}  // namespace clock_field

// The current context's clock, as the game reads it. Inside FixedUpdate, deltaTime is the fixed step.
struct Time {
    static constexpr ContextValue<float, &clock_field::Of<float, &Clock::timeScale>> timeScale{};
    static constexpr ContextValue<float, &clock_field::Of<float, &Clock::fixedDeltaTime>> fixedDeltaTime{};
    static constexpr ContextValue<int, &clock_field::Of<int, &Clock::maxFixedStepsPerFrame>>
        maxFixedStepsPerFrame{};

    static constexpr ContextValue<float, &clock_field::DeltaTime> deltaTime{};
    static constexpr ContextValue<float, &clock_field::Of<float, &Clock::unscaledDeltaTime>>
        unscaledDeltaTime{};
    static constexpr ContextValue<double, &clock_field::Of<double, &Clock::time>> time{};
    static constexpr ContextValue<double, &clock_field::Of<double, &Clock::unscaledTime>> unscaledTime{};
    static constexpr ContextValue<double, &clock_field::Of<double, &Clock::fixedTime>> fixedTime{};
    static constexpr ContextValue<long, &clock_field::Of<long, &Clock::frameCount>> frameCount{};

    // The clock back to a fresh one (a tool starting a new play in the same context).
    static void Reset() { CurrentClock() = Clock{}; }
};

}  // namespace rw

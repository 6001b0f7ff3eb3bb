#pragma once

namespace rw {

// Process-wide clock of the frame loop. `timeScale` scales game time (0 pauses it); unscaled values follow
// the host's frame time. Inside FixedUpdate, deltaTime is the fixed step.
struct Time {
    static inline float timeScale = 1.0f;
    static inline float fixedDeltaTime = 0.02f;
    static inline int maxFixedStepsPerFrame = 8;

    static inline float deltaTime = 0.0f;
    static inline float unscaledDeltaTime = 0.0f;
    static inline double time = 0.0;
    static inline double unscaledTime = 0.0;
    static inline double fixedTime = 0.0;
    static inline long frameCount = 0;

    // Back to the state of a fresh process (tests and new applications).
    static void Reset() {
        timeScale = 1.0f;
        fixedDeltaTime = 0.02f;
        maxFixedStepsPerFrame = 8;
        deltaTime = unscaledDeltaTime = 0.0f;
        time = unscaledTime = fixedTime = 0.0;
        frameCount = 0;
    }
};

}  // namespace rw

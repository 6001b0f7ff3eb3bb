#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "support/HeadlessApp.h"

namespace {

struct StepCounter : rw::Component {
    int fixed = 0;
    int updates = 0;
    float fixedDelta = 0;
    void FixedUpdate() override {
        ++fixed;
        fixedDelta = rw::Time::deltaTime;
    }
    void Update() override { ++updates; }
};

StepCounter* AddCounter(HeadlessApp& host) {
    rw::Scene& scene = host.Load("s", [](rw::Scene&) {});
    auto* c = scene.CreateGameObject("c")->AddComponent<StepCounter>();
    host.Frames(1);  // starts it
    c->fixed = c->updates = 0;
    return c;
}

TEST(FrameLoop, FixedStepsFollowScaledTimeWhateverTheFrameRate) {
    struct Case {
        float frame;
        float timeScale;
        float fixedStep;
        int frames;
        int expectedSteps;
    };
    const Case cases[] = {
        {1.0f / 60, 1.0f, 0.02f, 60, 50},      // one second at 60 Hz: 50 steps of 0.02 s
        {1.0f / 50, 1.0f, 0.02f, 50, 50},      // frames and steps in lockstep
        {1.0f / 60, 0.5f, 0.02f, 120, 50},     // half speed: two seconds of frames for one of game time
        {1.0f / 60, 1.0f, 1.0f / 60, 60, 60},  // a settable fixed step
        {1.0f / 60, 0.0f, 0.02f, 60, 0},       // paused
    };
    // With physics ahead, the next frame's first step may have begun already.
    for (bool ahead : {false, true}) {
        for (const Case& c : cases) {
            HeadlessApp host;
            host.app.SetPhysicsAhead(ahead);
            rw::Time::fixedDeltaTime = c.fixedStep;
            StepCounter* counter = AddCounter(host);
            rw::Time::timeScale = c.timeScale;
            host.app.RunFrames(c.frames, c.frame);
            EXPECT_NEAR(counter->fixed, c.expectedSteps, 1)
                << "frame " << c.frame << " scale " << c.timeScale << " ahead " << ahead;
            EXPECT_EQ(counter->updates, c.frames);
            if (c.expectedSteps > 0) {
                EXPECT_FLOAT_EQ(counter->fixedDelta, c.fixedStep);
            }
        }
    }
}

TEST(FrameLoop, ALongFrameRunsAtMostEightStepsAndDropsTheBacklog) {
    HeadlessApp host;
    StepCounter* counter = AddCounter(host);
    host.app.Tick(1.0f);  // a one-second stall
    EXPECT_EQ(counter->fixed, 8);
    counter->fixed = 0;
    host.app.Tick(0.02f);
    EXPECT_EQ(counter->fixed, 1) << "the stall's remaining steps were dropped, not replayed";
}

TEST(FrameLoop, DeltaTimeOutsideFixedStepsIsTheScaledFrame) {
    HeadlessApp host;
    AddCounter(host);
    rw::Time::timeScale = 0.25f;
    host.app.Tick(0.04f);
    EXPECT_FLOAT_EQ(rw::Time::deltaTime, 0.01f);
    EXPECT_FLOAT_EQ(rw::Time::unscaledDeltaTime, 0.04f);
}

// Busy for at least `ms` of the steady clock, so that a phase's time has a known lower bound.
void Spin(double ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(ms);
    while (std::chrono::steady_clock::now() < until) {
    }
}

TEST(FrameLoop, TheFramesSplitPutsEachStagesTimeInItsOwnPhase) {
    struct Slow : rw::Component {
        double fixedMs = 0, updateMs = 0;
        void FixedUpdate() override { Spin(fixedMs); }
        void Update() override { Spin(updateMs); }
    };
    HeadlessApp host;
    rw::Scene& scene = host.Load("s", [](rw::Scene&) {});
    auto* slow = scene.CreateGameObject("slow")->AddComponent<Slow>();
    host.Frames(1);
    slow->fixedMs = 3;
    host.app.Tick(0.04f);  // two fixed steps
    EXPECT_EQ(host.app.lastFrameTimes().steps, 2);
    EXPECT_GE(host.app.lastFrameTimes().fixedSteps, 6.0);
    slow->fixedMs = 0;
    slow->updateMs = 3;
    host.app.Tick(0.001f);  // no fixed step
    EXPECT_EQ(host.app.lastFrameTimes().steps, 0);
    EXPECT_GE(host.app.lastFrameTimes().update, 3.0);
}

}  // namespace

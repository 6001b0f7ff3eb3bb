/*
 * Checks when delayed tasks and repeating routines run, and what makes them stop. Each test builds
 * a scene in a HeadlessApp, schedules lambdas through RunAfter or StartRoutine on a component,
 * then advances frames and looks at what the lambdas recorded in the test's locals. Some tests
 * destroy the owning object, the component alone or the scene in between, and expect the count to
 * stand still.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "support/HeadlessApp.h"

namespace {

struct Owner : rw::Component {};

TEST(Tasks, RunOnceAfterTheirDelayInScaledTime) {
    HeadlessApp host;
    rw::Scene& scene = host.Load("s", [](rw::Scene&) {});
    auto* owner = scene.CreateGameObject("o")->AddComponent<Owner>();
    std::vector<std::string> ran;
    // The longer delay is scheduled first, so the order in ran comes from the due times and not
    // from the order of the calls.
    owner->RunAfter(0.5f, [&] { ran.push_back("half"); });
    owner->RunAfter(0.25f, [&] { ran.push_back("quarter"); });

    rw::Time::timeScale = 0.5f;  // 0.5 s of game time takes 1 s of frames
    // 59 frames give 59/60 * 0.5 = 0.492 s of game time, past 0.25 but short of 0.5; two more make
    // 0.508 s and bring the second task due.
    host.app.RunFrames(59, 1.0f / 60.0f);
    EXPECT_EQ(ran, std::vector<std::string>{"quarter"});
    host.app.RunFrames(2, 1.0f / 60.0f);
    EXPECT_EQ(ran, (std::vector<std::string>{"quarter", "half"}));
    host.app.RunFrames(60, 1.0f / 60.0f);
    EXPECT_EQ(ran.size(), 2u);
}

TEST(Tasks, ZeroTimeScalePausesThem) {
    HeadlessApp host;
    rw::Scene& scene = host.Load("s", [](rw::Scene&) {});
    int ran = 0;
    scene.CreateGameObject("o")->AddComponent<Owner>()->RunAfter(0.1f, [&] { ++ran; });
    rw::Time::timeScale = 0.0f;
    host.Frames(120);
    EXPECT_EQ(ran, 0);
    rw::Time::timeScale = 1.0f;
    host.Frames(7);
    EXPECT_EQ(ran, 1);
}

TEST(Tasks, AreDroppedWhenTheirOwnerGoesEvenWithinTheSameFrame) {
    HeadlessApp host;
    rw::Scene& scene = host.Load("s", [](rw::Scene&) {});
    auto* doomed = scene.CreateGameObject("doomed")->AddComponent<Owner>();
    auto* killer = scene.CreateGameObject("killer")->AddComponent<Owner>();
    int ran = 0;
    doomed->RunAfter(1.0f, [&] { ++ran; });
    // Due at the same moment, scheduled first: destroys the other owner before its task's turn.
    killer->RunAfter(0.1f, [&] { scene.Destroy(&doomed->gameObject()); });
    doomed->RunAfter(0.1f, [&] { ++ran; });
    host.Seconds(2.0);
    EXPECT_EQ(ran, 0);
}

TEST(Tasks, RoutineStartsAtOnceAndKeepsItsRateWhateverTheFrameRate) {
    for (float frame : {1.0f / 60.0f, 1.0f / 50.0f, 1.0f / 23.0f}) {
        HeadlessApp host;
        host.frame = frame;
        rw::Scene& scene = host.Load("s", [](rw::Scene&) {});
        auto* owner = scene.CreateGameObject("o")->AddComponent<Owner>();
        int made = 0;
        // The step returns the delay to the next one, and a negative value ends the routine, so
        // the tenth call is the last.
        owner->StartRoutine([&] {
            ++made;
            return made < 10 ? 0.15f : -1.0f;
        });
        EXPECT_EQ(made, 1) << "the first step runs in the call";
        // Four more steps are due at 0.15, 0.3, 0.45 and 0.6 s. At 1/23 s a frame, counting each
        // delay from the frame that ran the step would stretch it to four frames, 0.174 s, and the
        // fifth call would come too late.
        host.Seconds(0.15 * 4 + 0.001);
        EXPECT_EQ(made, 5) << "frame " << frame;
        host.Seconds(5.0);
        EXPECT_EQ(made, 10);
    }
}

TEST(Tasks, ATaskScheduledByATaskWaitsForTheNextPass) {
    HeadlessApp host;
    rw::Scene& scene = host.Load("s", [](rw::Scene&) {});
    auto* owner = scene.CreateGameObject("o")->AddComponent<Owner>();
    std::vector<long> frames;
    owner->RunAfter(0.0f, [&] {
        frames.push_back(rw::Time::frameCount);
        owner->RunAfter(0.0f, [&] { frames.push_back(rw::Time::frameCount); });
    });
    host.Frames(3);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], frames[0] + 1);
}

// A component's task or routine usually calls back into that component; destroying the component alone,
// its object staying, must stop them as well.
struct Ticker : rw::Component {
    int* calls = nullptr;
    void Tick() { ++*calls; }
};

TEST(Tasks, StopWithTheComponentThatScheduledThemWhenItGoesAlone) {
    HeadlessApp host;
    rw::Scene& scene = host.Load("s", [](rw::Scene&) {});
    rw::GameObject* o = scene.CreateGameObject("o");
    auto* ticker = o->AddComponent<Ticker>();
    int calls = 0;
    // Must be set before StartRoutine, whose first step runs Tick in the call and writes through
    // this pointer.
    ticker->calls = &calls;
    ticker->RunAfter(0.5f, [ticker] { ticker->Tick(); });
    ticker->StartRoutine([ticker] {
        ticker->Tick();
        return 0.1f;
    });
    ASSERT_EQ(calls, 1);
    scene.Destroy(ticker);
    // Long enough for the task at 0.5 s and about ten routine steps, had they lived on.
    host.Seconds(1.0);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(rw::Ref<rw::GameObject>(o));
}

TEST(Tasks, DieWithTheirScene) {
    HeadlessApp host;
    int ran = 0;
    host.Load("a", [&](rw::Scene& s) {
        s.CreateGameObject("o")->AddComponent<Owner>()->RunAfter(0.1f, [&] { ++ran; });
    });
    rw::SceneManager::Register("b", [](rw::Scene&) {});
    rw::SceneManager::LoadScene("b");
    host.Seconds(1.0);
    EXPECT_EQ(ran, 0);
}

}  // namespace

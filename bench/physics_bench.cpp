// Step time of the ball stream through the course, built from the engine's components and as bare Box2D,
// with Box2D's continuous collision off in both (as the game runs) and on in both.
#include <benchmark/benchmark.h>

#include "tools/bench/BallStreamScene.h"

namespace {

using rw::bench::BallStreamScene;

constexpr int kMeasuredSteps = 250;

void StepStream(benchmark::State& state, BallStreamScene::Build build) {
    BallStreamScene scene(build, static_cast<int>(state.range(0)), 1, state.range(1) != 0);
    // Measures the last steps of the pour, with nearly every ball in.
    for (int i = scene.stepsToPourAll() - kMeasuredSteps; i > 0; --i)
        scene.Step();
    for (auto _ : state)
        scene.Step();
    state.counters["balls"] = static_cast<double>(state.range(0));
    state.counters["continuous"] = static_cast<double>(state.range(1));
}

void BM_EngineComponents(benchmark::State& state) {
    StepStream(state, BallStreamScene::Build::Components);
}
void BM_BareBox2D(benchmark::State& state) {
    StepStream(state, BallStreamScene::Build::BareBox2D);
}

// A fixed number of steps, so that every run measures the same stretch of the pour.
BENCHMARK(BM_EngineComponents)
    ->ArgsProduct({{200, 500, 1000}, {0, 1}})
    ->Iterations(kMeasuredSteps)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareBox2D)
    ->ArgsProduct({{200, 500, 1000}, {0, 1}})
    ->Iterations(kMeasuredSteps)
    ->Unit(benchmark::kMillisecond);

}  // namespace

// Frames of level 1's scene with N live balls streaming down its track (the stream of `rollway bench frame`:
// a queue box above the board feeds the entry, the end zone keeps 300 balls on its rope and sends later
// arrivals back to the queue): the whole frame without drawing, and the drawing alone at 1080 x 1920.
#include <benchmark/benchmark.h>

#include "tools/bench/LevelBallStream.h"

namespace {

constexpr int kMeasuredFrames = 120;

LevelBallStream::Options StreamOf(const benchmark::State& state) {
    LevelBallStream::Options options;
    options.balls = static_cast<int>(state.range(0));
    return options;
}

void BM_LevelFrame(benchmark::State& state) {
    LevelBallStream stream(StreamOf(state));
    stream.FillUp(30000);
    for (auto _ : state) {
        state.PauseTiming();
        stream.Feed();  // the conveyor's moves are the benchmark's own
        state.ResumeTiming();
        stream.Frame();
    }
    state.counters["balls"] = stream.liveBalls();
    state.counters["escaped"] = stream.escapedBalls();
}

void BM_LevelDraw(benchmark::State& state) {
    LevelBallStream stream(StreamOf(state));
    stream.FillUp(30000);
    stream.Draw();  // the first frame makes the pictures of the balls and the text
    for (auto _ : state)
        stream.Draw();
    state.counters["balls"] = stream.liveBalls();
}

BENCHMARK(BM_LevelFrame)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelDraw)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace

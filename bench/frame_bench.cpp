// Frames of a level scene with balls streaming down its track into the end zone: the whole frame without
// drawing, and the drawing alone at the phone's 1080 x 1920.
#include <benchmark/benchmark.h>

#include "autoplay/LevelBallStream.h"

namespace {

constexpr int kMeasuredFrames = 120;

LevelBallStream::Options StreamOf(const benchmark::State& state) {
    LevelBallStream::Options options;
    options.balls = static_cast<int>(state.range(0));
    return options;
}

void BM_LevelFrame(benchmark::State& state) {
    LevelBallStream stream(StreamOf(state));
    stream.FillUp(20000);
    for (auto _ : state)
        stream.Tick();
    state.counters["balls"] = stream.liveBalls();
    state.counters["escaped"] = stream.escapedBalls();
}

void BM_LevelDraw(benchmark::State& state) {
    LevelBallStream stream(StreamOf(state));
    stream.FillUp(20000);
    stream.Draw();  // the first frame makes the pictures of the balls and the text
    for (auto _ : state)
        stream.Draw();
    state.counters["balls"] = stream.liveBalls();
}

BENCHMARK(BM_LevelFrame)->Arg(100)->Arg(300)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelDraw)->Arg(100)->Arg(300)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);

}  // namespace

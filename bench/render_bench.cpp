// Cost of drawing a frame to the offscreen surface, and of a headless frame that draws nothing.
#include <benchmark/benchmark.h>

#include "tools/bench/DrawingBenchScene.h"

namespace {

// 1,000 shaded balls over a board with the in-game canvas, at 540 x 960.
void BM_DrawOffscreen(benchmark::State& state) {
    rw::bench::DrawingBenchScene scene(static_cast<int>(state.range(0)), 540, 960);
    for (auto _ : state)
        scene.Draw();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrawOffscreen)->Arg(0)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

// The same scene headless: a whole frame of the frame loop with no backend. The renderers are there and
// cost nothing; compare the empty scene.
void BM_TickHeadless(benchmark::State& state) {
    rw::bench::DrawingBenchScene scene(static_cast<int>(state.range(0)), 540, 960);
    for (auto _ : state)
        scene.TickHeadless();
}
BENCHMARK(BM_TickHeadless)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

// Cost of painting the game's icon: the window paints it at every start, the build at each size it installs.
#include <benchmark/benchmark.h>

#include "content/icon/AppIcon.h"

namespace {

void BM_PaintAppIcon(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(PaintAppIcon(size));
}
BENCHMARK(BM_PaintAppIcon)->Arg(16)->Arg(128)->Arg(512)->Unit(benchmark::kMicrosecond);

}  // namespace

// Cost of setting a counter's next value as a new line of text: from glyphs set before, or whole.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/render/TextRasterizer.h"

namespace {

// A counter counting up, set from glyphs or whole (the benchmark's argument): each value a line not seen
// before, as a glass counting its balls; old lines go as they would.
template <class TextOf>
void CountUp(benchmark::State& state, TextOf textOf, int pixelSize, int outline) {
    const auto fonts = rw::MakeTextRasterizer(state.range(0) != 0);
    if (!fonts->available()) {
        state.SkipWithError("DejaVu Sans Bold is not installed");
        return;
    }
    int value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fonts->RenderLine(textOf(++value), pixelSize, outline));
        fonts->EndFrame();
    }
    state.SetLabel(state.range(0) ? "from glyphs" : "whole");
}

void BM_CounterLine(benchmark::State& state) {
    CountUp(
        state, [](int value) { return std::to_string(value); }, 65, 9);
}
BENCHMARK(BM_CounterLine)->Arg(0)->Arg(1);

// A collector's count out of its goal, as large as on a phone: only the count changes.
void BM_CountOfGoalLine(benchmark::State& state) {
    CountUp(
        state, [](int value) { return std::to_string(value % 1000) + " / 175"; }, 78, 11);
}
BENCHMARK(BM_CountOfGoalLine)->Arg(0)->Arg(1);

// A word as large as a praise at the top of a phone's screen, its letters set before: each line new.
void BM_LargeLine(benchmark::State& state) {
    const auto fonts = rw::MakeTextRasterizer(state.range(0) != 0);
    if (!fonts->available()) {
        state.SkipWithError("DejaVu Sans Bold is not installed");
        return;
    }
    const std::string letters = "PERFCTGAMZINSOH";
    uint32_t seed = 1;
    for (auto _ : state) {
        std::string word;
        for (int i = 0; i < 7; ++i) {
            seed = seed * 1664525u + 1013904223u;
            word += letters[(seed >> 16) % letters.size()];
        }
        benchmark::DoNotOptimize(fonts->RenderLine(word + " !", 144, 17));
        fonts->EndFrame();
    }
    state.SetLabel(state.range(0) ? "from glyphs" : "whole");
}
BENCHMARK(BM_LargeLine)->Arg(0)->Arg(1);

}  // namespace

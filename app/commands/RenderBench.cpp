/*
 * Times one bench scene in three ways: drawn offscreen, building its draw lists alone, and ticking
 * a headless frame. Each way runs the same number of frames and reports the median, as text or as
 * one JSON object. The three share a single scene and run in a fixed order, with untimed calls
 * before the first two.
 */
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/commands/Command.h"
#include "app/commands/OptionChecks.h"
#include "tools/bench/DrawingBenchScene.h"

namespace {

using rw::bench::DrawingBenchScene;

struct RenderBenchSettings {
    int balls = 1000;
    int frames = 200;
    int width = 540;
    int height = 960;
    bool json = false;
};

// Works on its own copy, since it has to sort. An even count averages the middle pair: 1, 2, 4, 9
// gives 3. At least one value is needed, which the lower bound of --frames ensures.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

template <class Frame>
double MedianMs(int frames, Frame frame) {
    // Room is reserved up front and the clock is read before the value is stored, so the
    // bookkeeping stays out of the timings.
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return Median(ms);
}

int RunRenderBench(const RenderBenchSettings& s, const GlobalOptions& options) {
    // A negative global seed is replaced by 1, so runs without a seed build their scene from the
    // same one.
    const auto seed = static_cast<uint32_t>(options.seed >= 0 ? options.seed : 1);
    DrawingBenchScene scene(s.balls, s.width, s.height, seed);
    scene.Draw();  // the first frame makes the pictures of the balls and the text
    const double draw = MedianMs(s.frames, [&] { scene.Draw(); });
    // One untimed build first, so that first-time work does not count as a measured frame.
    scene.BuildLists();
    const double lists = MedianMs(s.frames, [&] { scene.BuildLists(); });
    const double headless = MedianMs(s.frames, [&] { scene.TickHeadless(); });
    if (s.json) {
        // The ordered kind of JSON object keeps the keys in the order written here.
        const nlohmann::ordered_json out = {{"balls", s.balls},         {"width", s.width},
                                            {"height", s.height},       {"drawMsPerFrame", draw},
                                            {"listsMsPerFrame", lists}, {"headlessMsPerFrame", headless}};
        std::printf("%s\n", out.dump().c_str());
    } else {
        std::printf("render: %d shaded balls, a board and a canvas at %d x %d, median of %d frames\n",
                    s.balls, s.width, s.height, s.frames);
        std::printf("  offscreen draw     %8.3f ms/frame\n", draw);
        std::printf("  draw lists alone   %8.3f ms/frame (what a GPU backend builds; no pixel filled)\n",
                    lists);
        std::printf("  headless frame     %8.3f ms/frame (the whole frame, no backend: nothing drawn)\n",
                    headless);
    }
    return 0;
}

}  // namespace

void AddRenderBench(CLI::App& bench, const GlobalOptions& options, int& exitCode) {
    CLI::App* command =
        bench.add_subcommand("render", "Frame time of drawing balls, a board and a canvas offscreen");
    // Shared with the callback, because parsing fills these fields after this function has
    // returned.
    auto settings = std::make_shared<RenderBenchSettings>();
    command->add_option("--balls", settings->balls, "Number of shaded balls")
        ->capture_default_str()
        ->check(CLI::Range(0, 100000));
    command->add_option("--frames", settings->frames, "Frames measured")
        ->capture_default_str()
        ->check(CLI::Range(1, 100000));
    AddPixelSizeOptions(*command, settings->width, settings->height, "Surface");
    command->add_flag("--json", settings->json, "Print one JSON object");
    command->callback([settings, &options, &exitCode] { exitCode = RunRenderBench(*settings, options); });
}

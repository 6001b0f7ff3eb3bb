#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/commands/Command.h"
#include "tools/bench/BallStreamScene.h"

namespace {

using rw::bench::BallStreamScene;

// The whole pour is stepped before the measured steps; at 2,000 balls that takes about a minute, and the
// time grows faster than the count (3,000 run past two minutes, 5,000 past five).
constexpr int MAX_BALLS = 2000;

struct PhysicsBenchSettings {
    int balls = 1000;
    int steps = 250;
    bool json = false;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// Steps both scenes in alternating runs of a few steps, timing each step: slow drifts of the machine (clock
// speed, other work) fall on both alike, while each run still keeps its own data in the cache.
void Measure(BallStreamScene& engine, BallStreamScene& bare, int steps, std::vector<double>& engineMs,
             std::vector<double>& bareMs) {
    constexpr int kRun = 10;
    auto timeSteps = [](BallStreamScene& scene, int count, std::vector<double>& out) {
        for (int i = 0; i < count; ++i) {
            const auto start = std::chrono::steady_clock::now();
            scene.Step();
            out.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    };
    for (int done = 0; done < steps; done += kRun) {
        const int count = std::min(kRun, steps - done);
        timeSteps(engine, count, engineMs);
        timeSteps(bare, count, bareMs);
    }
}

int RunPhysicsBench(const PhysicsBenchSettings& s, const GlobalOptions& options) {
    const auto seed = static_cast<uint32_t>(options.seed >= 0 ? options.seed : 1);
    BallStreamScene engine(BallStreamScene::Build::Components, s.balls, seed);
    BallStreamScene bare(BallStreamScene::Build::BareBox2D, s.balls, seed);
    // The measured steps are the last of the pour: all but a few balls are in, streaming and piling up.
    const int warmup = std::max(0, engine.stepsToPourAll() - s.steps);
    for (int i = 0; i < warmup; ++i) {
        engine.Step();
        bare.Step();
    }
    std::vector<double> engineMs, bareMs;
    Measure(engine, bare, s.steps, engineMs, bareMs);
    const double e = Median(engineMs), b = Median(bareMs);
    const double ratio = b > 0 ? e / b : 0;
    if (s.json) {
        const nlohmann::ordered_json out = {
            {"balls", s.balls}, {"engineMsPerStep", e}, {"box2dMsPerStep", b}, {"ratio", ratio}};
        std::printf("%s\n", out.dump().c_str());
    } else {
        std::printf("physics: %d balls poured through the course, median of %d steps after %d\n", s.balls,
                    s.steps, warmup);
        std::printf("  engine components  %8.3f ms/step\n", e);
        std::printf("  bare Box2D         %8.3f ms/step\n", b);
        std::printf("  ratio              %8.3f\n", ratio);
    }
    return 0;
}

}  // namespace

void AddPhysicsBench(CLI::App& bench, const GlobalOptions& options, int& exitCode) {
    CLI::App* command =
        bench.add_subcommand("physics", "Step time of a ball stream: our components against bare Box2D");
    auto settings = std::make_shared<PhysicsBenchSettings>();
    command->add_option("--balls", settings->balls, "Number of balls poured")
        ->capture_default_str()
        ->check(CLI::Range(1, MAX_BALLS));
    command->add_option("--steps", settings->steps, "Steps measured, the last of the pour")
        ->capture_default_str()
        ->check(CLI::Range(1, 1000000));
    command->add_flag("--json", settings->json, "Print one JSON object");
    command->callback([settings, &options, &exitCode] { exitCode = RunPhysicsBench(*settings, options); });
}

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

// One comparison: the engine's components and bare Box2D, both with Box2D's continuous collision on or
// both with it off.
struct Pair {
    bool continuous;
    std::unique_ptr<BallStreamScene> engine;
    std::unique_ptr<BallStreamScene> bare;
    std::vector<double> engineMs;
    std::vector<double> bareMs;
};

// Steps every scene in alternating runs of a few steps, timing each step: slow drifts of the machine (clock
// speed, other work) fall on all alike, while each run still keeps its own data in the cache.
void Measure(std::vector<Pair>& pairs, int steps) {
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
        for (Pair& p : pairs) {
            timeSteps(*p.engine, count, p.engineMs);
            timeSteps(*p.bare, count, p.bareMs);
        }
    }
}

nlohmann::ordered_json Figures(const Pair& p) {
    const double e = Median(p.engineMs), b = Median(p.bareMs);
    return {{"engineMsPerStep", e}, {"box2dMsPerStep", b}, {"ratio", b > 0 ? e / b : 0}};
}

int RunPhysicsBench(const PhysicsBenchSettings& s, const GlobalOptions& options) {
    const auto seed = static_cast<uint32_t>(options.seed >= 0 ? options.seed : 1);
    // Off first: ours (with its tunnel guard) against Box2D as the game runs it, the figure to keep low.
    std::vector<Pair> pairs;
    for (bool continuous : {false, true}) {
        pairs.push_back(Pair{
            continuous,
            std::make_unique<BallStreamScene>(BallStreamScene::Build::Components, s.balls, seed, continuous),
            std::make_unique<BallStreamScene>(BallStreamScene::Build::BareBox2D, s.balls, seed, continuous),
            {},
            {}});
    }
    // The measured steps are the last of the pour: all but a few balls are in, streaming and piling up.
    const int warmup = std::max(0, pairs[0].engine->stepsToPourAll() - s.steps);
    for (int i = 0; i < warmup; ++i) {
        for (Pair& p : pairs) {
            p.engine->Step();
            p.bare->Step();
        }
    }
    Measure(pairs, s.steps);
    const nlohmann::ordered_json off = Figures(pairs[0]), on = Figures(pairs[1]);
    if (s.json) {
        // The top-level figures are the pair with continuous collision off; "continuous" the pair with it on.
        nlohmann::ordered_json out = {{"balls", s.balls}};
        for (const auto& [key, value] : off.items())
            out[key] = value;
        out["continuous"] = on;
        std::printf("%s\n", out.dump().c_str());
    } else {
        std::printf("physics: %d balls poured through the course, median of %d steps after %d\n", s.balls,
                    s.steps, warmup);
        const char* titles[] = {"continuous collision off (ours: tunnel guard)",
                                "continuous collision on in both"};
        const nlohmann::ordered_json* figures[] = {&off, &on};
        for (int i = 0; i < 2; ++i) {
            std::printf("  %s\n", titles[i]);
            std::printf("    engine components  %8.3f ms/step\n",
                        figures[i]->at("engineMsPerStep").get<double>());
            std::printf("    bare Box2D         %8.3f ms/step\n",
                        figures[i]->at("box2dMsPerStep").get<double>());
            std::printf("    ratio              %8.3f\n", figures[i]->at("ratio").get<double>());
        }
    }
    return 0;
}

}  // namespace

void AddPhysicsBench(CLI::App& bench, const GlobalOptions& options, int& exitCode) {
    CLI::App* command = bench.add_subcommand("physics",
                                             "Step time of a ball stream: our components against bare Box2D, "
                                             "with continuous collision off in both and on in both");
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

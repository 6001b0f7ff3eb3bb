// `rollway bench hint`: the time of one hint from boards that random slides made of the catalogue's steps.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/commands/Command.h"
#include "board/BoardGrid.h"
#include "board/SlideRule.h"
#include "levels/LevelCatalogue.h"
#include "solve/LevelHints.h"
#include "solve/LevelSolver.h"
#include "solve/RandomSlides.h"

namespace {

// Defaults of the command line; the parsed options overwrite these fields before the bench runs.
struct HintBenchSettings {
    int boards = 1000;
    int scramble = 30;
    uint32_t seed = 1;
    bool json = false;
};

// One step of the catalogue as a hint finds it: its level and the balls that reach it on the best play.
struct CatalogueStep {
    // Index from 0, both for LevelCatalogue::Build and into `prepared`, which is filled in the
    // same order.
    int entry;
    // Index from 0 into the level's tilesSteps.
    int step;
    int32_t arriving;
};

// Interpolates linearly between the two sorted values around position q * (n - 1). For 10, 20, 30,
// 40 and q = 0.25 the position is 0.75, so the result is 10 + (20 - 10) * 0.75 = 17.5. The vector
// comes by value, so sorting leaves the caller's order alone. There must be at least one value:
// with none, size() - 1 wraps around.
double Quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    const double at = q * static_cast<double>(values.size() - 1);
    const size_t low = static_cast<size_t>(at);
    // At q = 1 the position is the last index itself, and the clamp keeps `high` inside the
    // vector: four values give low = 3 and high = 3, not 4.
    const size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (at - static_cast<double>(low));
}

// The text output reads these keys back by name, so a key renamed here must be renamed in the
// `line` lambda of RunHintBench too. Each quantile sorts its own copy, which costs nothing that is
// measured, as the timing is over by then.
nlohmann::json Summary(const std::vector<double>& ms) {
    return {{"min", Quantile(ms, 0.0)}, {"q1", Quantile(ms, 0.25)},  {"median", Quantile(ms, 0.5)},
            {"q3", Quantile(ms, 0.75)}, {"p99", Quantile(ms, 0.99)}, {"max", Quantile(ms, 1.0)}};
}

// The steady clock never goes backwards, so a change of the system time cannot bend a measurement.
double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Gathers the steps to play from, times the opening of every entry, then times hints on scrambled
// boards. The figures go into one report that both output forms print from. Returns 0 when every
// board got a three-star hint whose next hint followed it, otherwise 1.
int RunHintBench(const HintBenchSettings& settings) {
    std::vector<CatalogueStep> steps;
    for (int entry = 0; entry < LevelCatalogue::COUNT; ++entry) {
        // The solver runs in a pass of its own, outside any timing. The size of arrivingBalls
        // decides how many steps of the entry join the bench.
        const LevelAnswer answer = SolveLevel(LevelCatalogue::Build(entry));
        for (size_t s = 0; s < answer.arrivingBalls.size(); ++s)
            steps.push_back({entry, static_cast<int>(s), answer.arrivingBalls[s]});
    }
    // What the game works out as a level opens, once per entry: copies of the prepared hints start from it,
    // as the game's first hint does.
    std::vector<LevelHints> prepared;
    // One time per catalogue entry, however many boards are asked for.
    std::vector<double> openMs;
    for (int entry = 0; entry < LevelCatalogue::COUNT; ++entry) {
        // The level is built and its hints constructed before the clock starts, so that the figure
        // covers Prepare alone.
        prepared.emplace_back(LevelCatalogue::Build(entry));
        const auto start = std::chrono::steady_clock::now();
        prepared.back().Prepare();
        openMs.push_back(MillisecondsSince(start));
    }
    // One generator serves all boards in order, so the slides drawn for a board depend on the
    // boards before it as well as on the seed.
    std::mt19937 random(settings.seed);
    // A hint from the scrambled board, and the next one after its slide is played (which the first one's
    // path answers).
    std::vector<double> hintMs, followedMs;
    // `found` counts the boards that pass every check, `unknown` those where the search gave up.
    int found = 0, unknown = 0;
    for (int i = 0; i < settings.boards; ++i) {
        // Boards take the steps in turn and start over at the end: with 40 steps, board 85 would
        // use step 85 % 40 = 5.
        const CatalogueStep& at = steps[static_cast<size_t>(i) % steps.size()];
        // A copy for each board, made before the clock starts, so the time of copying stays out of
        // the hint's figure.
        LevelHints hints = prepared[static_cast<size_t>(at.entry)];
        const DataLevel& level = hints.level();
        TileList tiles = level.tilesSteps[static_cast<size_t>(at.step)];
        PlayRandomSlides(tiles, level.countColumn, settings.scramble, random);

        // From here to the push_back only the hint itself is measured; the scramble is already
        // done.
        auto start = std::chrono::steady_clock::now();
        const Hint hint = hints.For(at.step, tiles, at.arriving);
        hintMs.push_back(MillisecondsSince(start));
        unknown += hint.status == Hint::Status::UNKNOWN;
        // Stays true when there is no slide to follow; the count below asks for a SLIDE hint as
        // well, so such a board is not counted.
        bool followed = true;
        if (hint.status == Hint::Status::SLIDE) {
            // The hint's first slide is played on a grid of the same tiles. SlideTarget is
            // evaluated before ApplySlide is entered, so it sees the board as it was before the
            // slide.
            BoardGrid grid(level.countColumn, tiles);
            ApplySlide(grid, hint.next()->index,
                       SlideTarget(grid, hint.next()->index, hint.next()->direction));
            start = std::chrono::steady_clock::now();
            const Hint next = hints.For(at.step, grid.GetCurrentTiles(), at.arriving);
            followedMs.push_back(MillisecondsSince(start));
            // The second hint has to be the first one's path without its first slide: after a path
            // of five slides, the same four in the same order. After a path of one slide nothing
            // is left, and the board must count as COMPLETE.
            const std::vector<Slide> rest(hint.path.begin() + 1, hint.path.end());
            followed = rest.empty() ? next.status == Hint::Status::COMPLETE : next.path == rest;
        }
        // A board counts only when its hint is a slide, leads to three stars and is confirmed by
        // the hint after it.
        found += hint.status == Hint::Status::SLIDE && hint.stars == 3 && followed;
    }
    const bool ok = found == settings.boards && unknown == 0;
    nlohmann::json report = {{"boards", settings.boards},
                             {"scramble", settings.scramble},
                             {"seed", settings.seed},
                             {"threeStarHints", found},
                             {"unknown", unknown},
                             {"ok", ok},
                             {"levelOpenMs", Summary(openMs)},
                             {"hintMs", Summary(hintMs)}};
    // No board with a slide means no times here, and Quantile needs at least one value. The key is
    // then left out, which is why the text output asks for it with contains.
    if (!followedMs.empty()) report["followedHintMs"] = Summary(followedMs);
    // Kept in the report so that the JSON and the text give the same reason.
    if (unknown > 0)
        report["error"] = std::to_string(unknown) + " boards got no hint: the search stopped at its limit";
    if (settings.json) {
        std::printf("%s\n", report.dump(2).c_str());
    } else {
        // Formats one Summary object; reading from the report keeps the text in step with the
        // JSON.
        auto line = [](const char* name, const nlohmann::json& s) {
            std::printf("%-14s median %.2f ms (quartiles %.2f to %.2f), min %.2f, p99 %.2f, max %.2f\n", name,
                        s["median"].get<double>(), s["q1"].get<double>(), s["q3"].get<double>(),
                        s["min"].get<double>(), s["p99"].get<double>(), s["max"].get<double>());
        };
        std::printf(
            "%d boards, each %d random slides from the start of a catalogue step (seed %u): %d three-star "
            "hints, %d UNKNOWN\n",
            settings.boards, settings.scramble, settings.seed, found, unknown);
        line("hint", report["hintMs"]);
        if (report.contains("followedHintMs")) line("followed hint", report["followedHintMs"]);
        line("level open", report["levelOpenMs"]);
        if (unknown > 0) std::printf("FAILED: %s\n", report["error"].get<std::string>().c_str());
    }
    return ok ? 0 : 1;
}

}  // namespace

// The settings are shared because CLI11 writes into them while parsing and runs the callback
// later, after this function has returned. `options` and `exitCode` are captured by reference and
// must outlive the parse.
void AddHintBench(CLI::App& bench, const GlobalOptions& options, int& exitCode) {
    auto settings = std::make_shared<HintBenchSettings>();
    CLI::App* cmd = bench.add_subcommand(
        "hint",
        "The time of one hint from boards that random slides made of each catalogue step in turn, with "
        "what the level works out as it opens timed apart, and of the hint after that hint's slide (exit 1 "
        "when a board got no three-star hint or the search stopped at its limit: UNKNOWN)");
    cmd->add_option("--boards", settings->boards, "Boards to time (default 1000)")
        ->check(CLI::Range(1, 1000000));
    cmd->add_option("--scramble", settings->scramble, "Random slides from the step's start (default 30)")
        ->check(CLI::Range(0, 100000));
    cmd->add_option("--seed", settings->seed, "Seed of the random slides (default 1, or the global --seed)");
    cmd->add_flag("--json", settings->json, "Print the figures as JSON");
    cmd->callback([settings, &options, &exitCode] {
        // The global seed steps in when it is 0 or more and the bench's own seed still holds its
        // default value of 1.
        if (options.seed >= 0 && settings->seed == 1) settings->seed = static_cast<uint32_t>(options.seed);
        exitCode = RunHintBench(*settings);
    });
}

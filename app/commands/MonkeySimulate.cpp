/*
 * Plays a batch of monkey runs, one child process per level and seed, and adds up how they went.
 * The same entry point serves both sides: the parent builds a command line per run and hands them
 * to the pool, while a child given --worker plays a single run and prints it as JSON. The parent
 * parses that text back into a result, so both sides must agree on its shape. Outcomes are matched
 * to their level and seed by position alone.
 */
#include "app/commands/MonkeySimulate.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/commands/HeadlessFolder.h"
#include "app/commands/WorkerPool.h"
#include "autoplay/MonkeyGuide.h"
#include "autoplay/MonkeyReport.h"
#include "autoplay/MonkeyRun.h"

namespace {

// The one run of a worker, reported with its details on stdout.
int PlayWorker(const MonkeyRequest& request) {
    MonkeyRunResult run;
    // Level and seed are set before the play, so a run that fails early still names itself. The
    // list must hold at least one level; a worker plays the first and ignores the rest.
    run.level = request.levels.front();
    run.seed = request.firstSeed;
    const std::string why = PlayHeadless(request.dataDir, [&] {
        MonkeyGuide guide;
        MonkeyRunOptions options;
        options.events = request.events;
        run = RunMonkey(run.level, run.seed, options, &guide);
    });
    if (!why.empty()) {
        run.crashed = true;
        run.crashWhy = why;
    }
    // The inner braces make a list of one run, which Collect reads back with at(0).
    std::cout << nlohmann::json{{"runs", {MonkeyRunJson(run, true)}}}.dump() << '\n';
    // 1 is an ordinary answer here: Collect takes both 0 and 1 as a worker that ended normally.
    return run.clean() ? 0 : 1;
}

// A worker's report, or what became of the worker.
MonkeyRunResult Collect(const WorkerOutcome& outcome, int32_t level, uint32_t seed) {
    // Level and seed come from the parent first, so a worker whose output cannot be parsed is
    // still listed under its own run. A good report then replaces the whole result.
    MonkeyRunResult run;
    run.level = level;
    run.seed = seed;
    bool reported = false;
    try {
        run = MonkeyRunFromJson(nlohmann::json::parse(outcome.output).at("runs").at(0));
        reported = true;
    } catch (const std::exception&) {
    }
    // The timeout is tested first, so a worker stopped for running too long counts as stuck and
    // not also as crashed here, however it ended.
    if (outcome.timedOut) {
        run.stuck = true;
        run.stuckWhy = "the worker stopped answering and " + outcome.How();
    } else if (!reported || outcome.signalled || (outcome.exitCode != 0 && outcome.exitCode != 1)) {
        // Died: a signal, an uncaught exception, a sanitizer's abort or its report at the exit.
        run.crashed = true;
        run.crashWhy = "the worker " + outcome.How() + (reported ? " after its report" : " without a report");
    }
    return run;
}

}  // namespace

int RunMonkeySimulate(const MonkeyRequest& request) {
    if (request.worker) return PlayWorker(request);
    const auto begin = std::chrono::steady_clock::now();
    std::vector<std::vector<std::string>> arguments;
    // Filled in step with the arguments: entry i names the level and seed of command line i, and
    // later of outcome i.
    std::vector<std::pair<int32_t, uint32_t>> runs;
    for (int32_t level : request.levels) {
        for (uint32_t i = 0; i < request.seeds; ++i) {
            // Unsigned, so it wraps: a first seed of 4294967295 is followed by 0.
            const uint32_t seed = request.firstSeed + i;
            std::vector<std::string> words = {"simulate",
                                              "--monkey",
                                              "--worker",
                                              "--level",
                                              std::to_string(level),
                                              "--seed",
                                              std::to_string(seed),
                                              "--seeds",
                                              "1",
                                              "--events",
                                              std::to_string(request.events)};
            // Without a folder of its own the worker plays in a temporary one, made when its run starts.
            if (!request.dataDir.empty()) words.insert(words.end(), {"--data-dir", request.dataDir});
            arguments.push_back(std::move(words));
            runs.emplace_back(level, seed);
        }
    }
    // A run stops by itself (its events, then the stuck watch's bounds); this bounds a worker that hangs.
    const double wallLimit = 300.0 + 0.1 * request.events;
    // No more jobs than runs: 2 runs with 8 affordable jobs give 2, which is also the number the
    // summary prints.
    const int jobs = std::min(AffordableJobs(request.jobs), static_cast<int>(arguments.size()));
    const std::vector<WorkerOutcome> outcomes = RunWorkers(arguments, jobs, wallLimit, "runs");
    std::vector<MonkeyRunResult> results;
    for (size_t i = 0; i < outcomes.size(); ++i)
        results.push_back(Collect(outcomes[i], runs[i].first, runs[i].second));
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

    // The counts are taken independently, so one run can be in several of them and they need not
    // add up to the number of runs.
    int clean = 0, violating = 0, stuck = 0, crashed = 0;
    for (const MonkeyRunResult& run : results) {
        clean += run.clean();
        violating += run.violations > 0;
        stuck += run.stuck;
        crashed += run.crashed;
    }
    if (request.json) {
        // Made an array explicitly, because a default json value is null and would print as such
        // with no results.
        nlohmann::json list = nlohmann::json::array();
        for (const MonkeyRunResult& run : results)
            list.push_back(MonkeyRunJson(run, false));
        std::cout << nlohmann::json{{"runs", list}}.dump(2) << '\n';
    } else {
        for (const MonkeyRunResult& run : results)
            std::cout << MonkeyRunText(run) << '\n';
        std::printf(
            "%zu run%s (%zu level%s x %u seed%s, %d events each): %d clean, %d with illegal state moves, %d "
            "stuck, %d crashed; %.1f s (%d job%s)\n",
            results.size(), results.size() == 1 ? "" : "s", request.levels.size(),
            request.levels.size() == 1 ? "" : "s", request.seeds, request.seeds == 1 ? "" : "s",
            request.events, clean, violating, stuck, crashed, wall, jobs, jobs == 1 ? "" : "s");
    }
    return clean == static_cast<int>(results.size()) ? 0 : 1;
}

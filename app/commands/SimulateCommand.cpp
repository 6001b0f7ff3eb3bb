// `rollway simulate`: headless autoplay of saved levels with real physics, one level per process.
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/commands/Command.h"
#include "autoplay/LevelRun.h"
#include "content/Content.h"
#include "engine/audio/Audio.h"
#include "engine/device/AnalyticsSink.h"
#include "engine/device/Device.h"
#include "engine/device/LocalNotifications.h"
#include "engine/device/MemoryKeyValueStore.h"
#include "engine/device/Vibrator.h"
#include "game/GameSetup.h"
#include "levels/LevelCatalogue.h"
#include "levels/LevelHandlers.h"

extern char** environ;

namespace {

struct SimulateArgs {
    std::vector<std::string> levels;
    bool all = false;
    std::string seed;
    std::string jobs = "1";
    bool json = false;
    std::string dataDir;
    std::string limit;
};

// What the command was asked, checked.
struct SimulatePlan {
    std::vector<int32_t> levels;
    uint32_t seed = 1;
    int jobs = 1;
    bool json = false;
    std::string dataDir;  // empty: a temporary folder per level
    double limitSeconds = LevelRunOptions{}.limitSeconds;
};

constexpr uint32_t DEFAULT_SEED = 1;

template <class T>
std::optional<T> WholeNumber(const std::string& text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The checked request, or one line on stderr and none.
std::optional<SimulatePlan> Check(const SimulateArgs& args, const GlobalOptions& global) {
    SimulatePlan plan;
    plan.json = args.json;
    if (!args.levels.empty() && args.all) {
        std::cerr << "rollway: simulate takes --level N or --all, not both\n";
        return std::nullopt;
    }
    for (const std::string& text : args.levels) {
        const std::optional<int64_t> level = WholeNumber<int64_t>(text);
        if (!level || *level < 1 || *level > INT32_MAX) {
            std::cerr << "rollway: --level wants a saved level number from 1 to " << INT32_MAX << ", not '"
                      << text << "'\n";
            return std::nullopt;
        }
        plan.levels.push_back(static_cast<int32_t>(*level));
    }
    if (plan.levels.empty()) {
        for (int32_t level = 1; level <= LevelCatalogue::COUNT; ++level)
            plan.levels.push_back(level);
    }
    const std::optional<int64_t> jobs = WholeNumber<int64_t>(args.jobs);
    if (!jobs || *jobs < 1 || *jobs > 1024) {
        std::cerr << "rollway: --jobs wants a number of workers from 1 to 1024, not '" << args.jobs << "'\n";
        return std::nullopt;
    }
    plan.jobs = static_cast<int>(*jobs);
    if (!args.seed.empty()) {
        const std::optional<uint32_t> seed = WholeNumber<uint32_t>(args.seed);
        if (!seed) {
            std::cerr << "rollway: --seed wants a number from 0 to 4294967295, not '" << args.seed << "'\n";
            return std::nullopt;
        }
        plan.seed = *seed;
    } else {
        plan.seed = global.seed >= 0 ? static_cast<uint32_t>(global.seed) : DEFAULT_SEED;
    }
    if (!args.limit.empty()) {
        const std::optional<double> limit = WholeNumber<double>(args.limit);
        if (!limit || !(*limit > 0) || *limit > 1e6) {
            std::cerr << "rollway: --limit wants seconds of game time above 0, not '" << args.limit << "'\n";
            return std::nullopt;
        }
        plan.limitSeconds = *limit;
    }
    plan.dataDir = !args.dataDir.empty() ? args.dataDir : global.dataDir;
    if (!plan.dataDir.empty() && plan.levels.size() != 1) {
        std::cerr << "rollway: --data-dir goes with one --level N; other runs play in folders of their own\n";
        return std::nullopt;
    }
    return plan;
}

nlohmann::json ToJson(const LevelRunResult& r) {
    nlohmann::json level = {{"level", r.level},
                            {"entry", r.entry},
                            {"won", r.won()},
                            {"result", ResultName(r)},
                            {"stars", r.stars},
                            {"collected", r.collected},
                            {"required", r.required},
                            {"lost", r.lost},
                            {"expectedStars", r.expectedStars},
                            {"expectedBalls", r.expectedBalls},
                            {"simSeconds", r.simSeconds},
                            {"wallSeconds", r.wallSeconds},
                            {"solveSeconds", r.solveSeconds}};
    if (!r.failure.empty()) level["failure"] = r.failure;
    return level;
}

LevelRunResult FromJson(const nlohmann::json& j) {
    LevelRunResult r;
    r.level = j.at("level");
    r.entry = j.at("entry");
    const std::string result = j.at("result");
    r.phase = result == "won"    ? AutoPlayer::Phase::WON
              : result == "lost" ? AutoPlayer::Phase::LOST
                                 : AutoPlayer::Phase::STUCK;
    r.stars = j.at("stars");
    r.collected = j.at("collected");
    r.required = j.at("required");
    r.lost = j.at("lost");
    r.expectedStars = j.value("expectedStars", 0);
    r.expectedBalls = j.value("expectedBalls", 0);
    r.simSeconds = j.at("simSeconds");
    r.wallSeconds = j.at("wallSeconds");
    r.solveSeconds = j.value("solveSeconds", 0.0);
    r.failure = j.value("failure", "");
    return r;
}

// A level that did not report, with why.
LevelRunResult Unreported(int32_t level, std::string why) {
    LevelRunResult r;
    r.level = level;
    r.entry = LevelHandlers::GetCatalogueIndex(level);
    r.failure = std::move(why);
    return r;
}

// A fresh folder for one play, removed with what the game wrote when the play is over.
class TemporaryFolder {
  public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rollway-simulate-XXXXXX").string();
        if (mkdtemp(pattern.data())) _path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& path() const { return _path; }

  private:
    std::string _path;
};

// One level in this process, in `dataDir` or in a temporary folder.
LevelRunResult PlayHere(int32_t level, const SimulatePlan& plan) {
    std::optional<TemporaryFolder> temporary;
    std::string dir = plan.dataDir;
    if (dir.empty()) {
        temporary.emplace();
        if (temporary->path().empty()) return Unreported(level, "no temporary folder to play in");
        dir = temporary->path();
    }
    if (!OpenGameServices(dir) && plan.dataDir.empty())
        return Unreported(level, "the temporary folder cannot hold the preferences");
    // Headless: nothing to hear or feel.
    rw::Audio::SetOutput(nullptr);
    rw::Device::SetVibration(nullptr);
    RegisterContent();
    LevelRunOptions options;
    options.seed = plan.seed;
    options.limitSeconds = plan.limitSeconds;
    LevelRunResult result = RunLevel(level, options);
    // Let go of the files before the folder goes.
    rw::Device::SetStore(std::make_unique<rw::MemoryKeyValueStore>());
    rw::Device::SetNotifications(nullptr);
    rw::Device::SetAnalytics(nullptr);
    return result;
}

// Runs levels in child processes of this program, at most `plan.jobs` at once: the engine keeps its scene,
// clock and random generator in process-wide state, so one process plays one level.
std::vector<LevelRunResult> PlayInWorkers(const SimulatePlan& plan) {
    struct Worker {
        size_t slot;
        int pipe;
        std::chrono::steady_clock::time_point deadline;
        bool killed = false;
    };
    std::vector<LevelRunResult> results(plan.levels.size());
    std::map<pid_t, Worker> running;
    size_t next = 0;
    const std::string self = "/proc/self/exe";
    const std::string seed = std::to_string(plan.seed);
    const std::string limit = std::to_string(plan.limitSeconds);
    // A worker stops by itself at the game-time limit; this bounds one whose frames stop coming.
    const auto wallLimit = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(60.0 + 2.0 * plan.limitSeconds));

    auto start = [&](size_t slot) {
        const std::string level = std::to_string(plan.levels[slot]);
        int fds[2];
        if (pipe(fds) != 0) {
            results[slot] = Unreported(plan.levels[slot], "no pipe to a worker");
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        std::vector<std::string> words = {self, "simulate", "--level", level,   "--seed",
                                          seed, "--limit",  limit,     "--json"};
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        const int error = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (error != 0) {
            close(fds[0]);
            results[slot] = Unreported(plan.levels[slot], "the worker did not start");
            return;
        }
        running[pid] = Worker{slot, fds[0], std::chrono::steady_clock::now() + wallLimit};
    };
    // Reads the finished worker's report. Its pipe holds far less than a pipe's buffer, so the worker never
    // waits on it and reading after it exited is enough.
    auto finish = [&](pid_t pid, int status) {
        const Worker worker = running.at(pid);
        running.erase(pid);
        std::string output;
        char buffer[4096];
        ssize_t n = 0;
        while ((n = read(worker.pipe, buffer, sizeof buffer)) > 0)
            output.append(buffer, static_cast<size_t>(n));
        close(worker.pipe);
        const int32_t level = plan.levels[worker.slot];
        try {
            const nlohmann::json report = nlohmann::json::parse(output);
            results[worker.slot] = FromJson(report.at("levels").at(0));
        } catch (const std::exception&) {
            if (worker.killed) {
                results[worker.slot] = Unreported(level, "the worker was stopped after its time ran out");
                return;
            }
            const std::string how = WIFSIGNALED(status)
                                        ? "was killed by signal " + std::to_string(WTERMSIG(status))
                                        : "exited with " + std::to_string(WEXITSTATUS(status));
            results[worker.slot] = Unreported(level, "the worker " + how + " without a report");
        }
    };

    while (next < plan.levels.size() || !running.empty()) {
        while (next < plan.levels.size() && static_cast<int>(running.size()) < plan.jobs)
            start(next++);
        if (running.empty()) continue;
        int status = 0;
        const pid_t pid = waitpid(-1, &status, WNOHANG);
        if (pid < 0) break;
        if (pid > 0) {
            if (running.count(pid)) finish(pid, status);
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        for (auto& [child, worker] : running) {
            if (!worker.killed && now > worker.deadline) {
                kill(child, SIGKILL);
                worker.killed = true;
            }
        }
        usleep(2000);
    }
    return results;
}

void PrintText(const std::vector<LevelRunResult>& results, const SimulatePlan& plan, double wall) {
    int won = 0, lost = 0, stuck = 0, stars = 0, offTrack = 0;
    double simulated = 0;
    for (const LevelRunResult& r : results) {
        std::printf("level %d (entry %d): ", r.level, r.entry);
        if (r.ended()) {
            std::printf("%s, %d star%s, %d of %d balls collected, %d off the track, %.1f s in %.2f s",
                        ResultName(r), r.stars, r.stars == 1 ? "" : "s", r.collected, r.required, r.lost,
                        r.simSeconds, r.wallSeconds);
            if (r.wallSeconds > 0) std::printf(" (%.0fx)", r.simSeconds / r.wallSeconds);
            std::printf("\n");
        } else {
            std::printf("stuck after %.1f s: %s\n", r.simSeconds, r.failure.c_str());
        }
        won += r.won();
        lost += r.phase == AutoPlayer::Phase::LOST;
        stuck += !r.ended();
        stars += r.stars;
        offTrack += r.lost;
        simulated += r.simSeconds;
    }
    std::printf(
        "%zu level%s, seed %u: %d won, %d lost, %d stuck; %d stars; %d ball%s off the track; %.1f s "
        "simulated in %.2f s (%d job%s)\n",
        results.size(), results.size() == 1 ? "" : "s", plan.seed, won, lost, stuck, stars, offTrack,
        offTrack == 1 ? "" : "s", simulated, wall, plan.jobs, plan.jobs == 1 ? "" : "s");
}

int RunSimulate(const SimulateArgs& args, const GlobalOptions& global) {
    const std::optional<SimulatePlan> plan = Check(args, global);
    if (!plan) return 2;
    const auto begin = std::chrono::steady_clock::now();
    const std::vector<LevelRunResult> results =
        plan->levels.size() == 1 ? std::vector<LevelRunResult>{PlayHere(plan->levels[0], *plan)}
                                 : PlayInWorkers(*plan);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    if (plan->json) {
        nlohmann::json levels = nlohmann::json::array();
        for (const LevelRunResult& r : results)
            levels.push_back(ToJson(r));
        const nlohmann::json report = {{"levels", levels}, {"seed", plan->seed}, {"wallSeconds", wall}};
        std::cout << report.dump(2) << '\n';
    } else {
        PrintText(results, *plan, wall);
    }
    const bool allEnded =
        std::all_of(results.begin(), results.end(), [](const LevelRunResult& r) { return r.ended(); });
    return allEnded ? 0 : 1;
}

}  // namespace

void AddSimulateCommand(CLI::App& app, const GlobalOptions& options, int& exitCode) {
    auto args = std::make_shared<SimulateArgs>();
    CLI::App* cmd = app.add_subcommand("simulate", "Autoplay saved levels headless with real physics");
    cmd->add_option("--level", args->levels, "Saved level number to play, 1 to 2147483647 (may be repeated)")
        ->option_text("N")
        ->allow_extra_args(false);
    cmd->add_flag("--all", args->all, "Play levels 1 to 13, one per catalogue entry (the default)");
    cmd->add_option("--seed", args->seed, "Seed of the random generator (default 1)")->option_text("S");
    cmd->add_option("--jobs", args->jobs, "Levels played at once, each in a process of its own (default 1)")
        ->option_text("J");
    cmd->add_flag("--json", args->json, "Print the results as JSON");
    cmd->add_option(
           "--limit", args->limit,
           "Seconds of game time after which a level that has not ended counts as stuck (default 1200)")
        ->option_text("SECONDS");
    cmd->add_option(
           "--data-dir", args->dataDir,
           "With --level: play in this folder (writing the level as the saved one) and keep what the "
           "game wrote; otherwise each level plays in a temporary folder")
        ->option_text("DIR");
    cmd->callback([args, &options, &exitCode] { exitCode = RunSimulate(*args, options); });
}

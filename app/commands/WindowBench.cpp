// `rollway bench window`: the game's start and memory in a real window, measured on child processes of this
// program so that every start is a whole process start.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/commands/Command.h"
#include "app/commands/HeadlessFolder.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct WindowBenchSettings {
    int runs = 11;
    int level = 1;
    bool json = false;
    std::string program = "/proc/self/exe";  // the build measured
};

constexpr const char* FIRST_FRAME_LINE = "rollway: first frame";
constexpr auto START_LIMIT = std::chrono::seconds(20);
constexpr auto PLAY_LIMIT = std::chrono::seconds(600);

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// Starts `program` with `words` after its name; its standard error goes to `errorFd` when given. Its
// standard output is dropped. Returns the child, or -1.
pid_t Spawn(const std::string& program, std::vector<std::string> words, int errorFd = -1) {
    words.insert(words.begin(), program);
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (errorFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, errorFd, STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, errorFd);
    }
    pid_t pid = -1;
    const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

// Waits for a child for at most `limit`, then kills it. Returns its status and fills `usage`.
int WaitFor(pid_t pid, Clock::duration limit, rusage* usage = nullptr) {
    const auto deadline = Clock::now() + limit;
    int status = 0;
    rusage ignored{};
    while (wait4(pid, &status, WNOHANG, usage ? usage : &ignored) == 0) {
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, usage ? usage : &ignored);
            break;
        }
        usleep(2000);
    }
    return status;
}

struct StartTime {
    double wallMs = 0;  // from just before the process was created to its line
    double cpuMs = 0;   // of which its threads ran on a processor
    double waitMs = 0;  // and its main thread waited for one (a busy machine)
};

// Time on a processor and time waiting for one, in milliseconds, summed over the threads of `pid`, from
// the scheduler's counts in nanoseconds; zero where they cannot be read.
void ReadSchedulerTimes(pid_t pid, StartTime& time) {
    std::error_code ec;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, ec)) {
        FILE* file = std::fopen((task.path() / "schedstat").c_str(), "r");
        if (!file) continue;
        unsigned long long ran = 0, waited = 0;
        if (std::fscanf(file, "%llu %llu", &ran, &waited) == 2) {
            time.cpuMs += ran / 1e6;
            time.waitMs += waited / 1e6;
        }
        std::fclose(file);
    }
}

// One start of the game in a window on `dataDir`, up to its line saying it showed the first frame after
// the loading scene. Then it is asked to quit. None, with a reason on stderr, when the frame did not come.
std::optional<StartTime> TimeOneStart(const std::string& program, const std::string& dataDir) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
    const auto begin = Clock::now();
    const pid_t pid = Spawn(program, {"--data-dir", dataDir, "--report-start"}, fds[1]);
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        std::fprintf(stderr, "rollway: the game did not start\n");
        return std::nullopt;
    }
    std::string said;
    std::optional<StartTime> ms;
    const auto deadline = begin + START_LIMIT;
    while (!ms && Clock::now() < deadline) {
        pollfd wait{fds[0], POLLIN, 0};
        if (poll(&wait, 1, 100) <= 0) continue;
        char buffer[512];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;  // it ended without the line
        said.append(buffer, static_cast<size_t>(n));
        if (said.find(FIRST_FRAME_LINE) != std::string::npos) {
            ms = StartTime{std::chrono::duration<double, std::milli>(Clock::now() - begin).count()};
            ReadSchedulerTimes(pid, *ms);
        }
    }
    close(fds[0]);
    kill(pid, SIGTERM);
    WaitFor(pid, std::chrono::seconds(5));
    if (!ms) std::fprintf(stderr, "rollway: no first frame from the game in the window: %s\n", said.c_str());
    return ms;
}

struct LevelPlay {
    bool won = false;
    long peakKb = 0;
};

// The saved level `level` autoplayed in a window on `dataDir`, from the start to its result: the child's
// exit and its peak resident memory.
LevelPlay PlayOneLevel(const std::string& program, const std::string& dataDir, int level,
                       const GlobalOptions& options) {
    LevelPlay play;
    const pid_t prefs =
        Spawn(program, {"--data-dir", dataDir, "prefs", "set", "CurrentLevel", std::to_string(level)});
    if (prefs < 0 || WaitFor(prefs, std::chrono::seconds(30)) != 0) return play;
    const std::string seed = std::to_string(options.seed >= 0 ? options.seed : 1);
    const pid_t pid = Spawn(program, {"--data-dir", dataDir, "--seed", seed, "--autoplay"});
    if (pid < 0) return play;
    rusage usage{};
    const int status = WaitFor(pid, PLAY_LIMIT, &usage);
    play.won = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    play.peakKb = usage.ru_maxrss;  // kilobytes on Linux
    return play;
}

int RunWindowBench(const WindowBenchSettings& s, const GlobalOptions& options) {
    if (!getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY") && !getenv("SDL_VIDEODRIVER")) {
        std::fprintf(stderr,
                     "rollway: bench window needs a display; run it under xvfb-run, or use "
                     "scripts/window-figures.sh\n");
        return 1;
    }
    std::vector<StartTime> saved, fresh;
    {
        // A returning player: the folder holds the store of an earlier start, which is not timed.
        TemporaryFolder folder;
        if (folder.path().empty() || !TimeOneStart(s.program, folder.path())) return 1;
        for (int i = 0; i < s.runs; ++i) {
            const std::optional<StartTime> start = TimeOneStart(s.program, folder.path());
            if (!start) return 1;
            saved.push_back(*start);
        }
    }
    for (int i = 0; i < s.runs; ++i) {
        TemporaryFolder folder;  // a first start: the store is created
        const std::optional<StartTime> start =
            folder.path().empty() ? std::nullopt : TimeOneStart(s.program, folder.path());
        if (!start) return 1;
        fresh.push_back(*start);
    }
    std::optional<LevelPlay> play;
    if (s.level > 0) {
        TemporaryFolder folder;
        play = PlayOneLevel(s.program, folder.path(), s.level, options);
    }
    auto all = [](const std::vector<StartTime>& starts, double StartTime::*field) {
        std::vector<double> values;
        for (const StartTime& start : starts)
            values.push_back(start.*field);
        return values;
    };
    const std::vector<double> wall = all(saved, &StartTime::wallMs);
    const double median = Median(wall);
    const double least = *std::min_element(wall.begin(), wall.end());
    const double most = *std::max_element(wall.begin(), wall.end());
    const double cpu = Median(all(saved, &StartTime::cpuMs));
    const double waited = Median(all(saved, &StartTime::waitMs));
    const double freshMedian = Median(all(fresh, &StartTime::wallMs));
    if (s.json) {
        nlohmann::ordered_json out = {{"runs", s.runs},
                                      {"startupMs", median},
                                      {"startupMinMs", least},
                                      {"startupMaxMs", most},
                                      {"startupCpuMs", cpu},
                                      {"startupWaitMs", waited},
                                      {"freshStartupMs", freshMedian}};
        if (play) {
            out["level"] = s.level;
            out["won"] = play->won;
            out["peakResidentKb"] = play->peakKb;
        }
        std::printf("%s\n", out.dump().c_str());
    } else {
        std::printf("window: start to the first frame after the loading scene, median of %d starts\n",
                    s.runs);
        std::printf("  saved progress   %7.1f ms (fastest %.1f, slowest %.1f)\n", median, least, most);
        std::printf("    on a processor %7.1f ms, waiting for one %.1f ms\n", cpu, waited);
        std::printf("  first start      %7.1f ms (the store is created)\n", freshMedian);
        if (play)
            std::printf("  level %d autoplayed in the window: %s, peak resident memory %.1f MB\n", s.level,
                        play->won ? "won" : "NOT won", play->peakKb / 1024.0);
    }
    return play && !play->won ? 1 : 0;
}

}  // namespace

void AddWindowBench(CLI::App& bench, const GlobalOptions& options, int& exitCode) {
    CLI::App* command = bench.add_subcommand(
        "window", "Start to first frame, and peak memory of a level played, of the game in a window");
    auto settings = std::make_shared<WindowBenchSettings>();
    command
        ->add_option("--runs", settings->runs, "Starts timed, with saved progress and on a fresh folder each")
        ->capture_default_str()
        ->check(CLI::Range(1, 1000));
    command->add_option("--level", settings->level, "Saved level autoplayed for the memory figure; 0: none")
        ->capture_default_str()
        ->check(CLI::Range(0, 1000000));
    command
        ->add_option("--program", settings->program,
                     "Another build of the game to measure (default: this one)")
        ->check(CLI::ExistingFile);
    command->add_flag("--json", settings->json, "Print one JSON object");
    command->callback([settings, &options, &exitCode] { exitCode = RunWindowBench(*settings, options); });
}

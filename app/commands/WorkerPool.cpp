#include "app/commands/WorkerPool.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

extern char** environ;

namespace {

// Set in a worker's environment: the process id of the program that started it.
constexpr const char* PARENT_VARIABLE = "ROLLWAY_WORKER_OF";
// What one worker may take of the machine's memory: a play and its physics, with room to spare.
constexpr long long WORKER_BYTES = 64LL << 20;

// The bytes of memory the system can still give, or 0 when it does not say.
long long AvailableMemory() {
    std::ifstream meminfo("/proc/meminfo");
    std::string name;
    long long kilobytes = 0;
    std::string unit;
    while (meminfo >> name >> kilobytes >> unit) {
        if (name == "MemAvailable:") return kilobytes * 1024;
    }
    return 0;
}

// A folder that holds everything the workers write (their TMPDIR), removed when the run ends however it
// ends: by this program when the workers are done, or, should it be killed first, by a small watcher
// process forked at the start that waits for this program's end.
class WorkFolder {
  public:
    WorkFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rollway-workers-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        _path = pattern;
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) return;
        const pid_t watcher = fork();
        if (watcher == 0) {
            ::close(ends[1]);
            Watch(ends[0]);
        }
        ::close(ends[0]);
        _alive = ends[1];
        if (watcher < 0) {
            ::close(_alive);
            _alive = -1;
        }
    }
    ~WorkFolder() {
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
        if (_alive >= 0) ::close(_alive);  // the watcher finds nothing left and ends
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    const std::string& path() const { return _path; }

  private:
    // The watcher: outlives Ctrl-C and the like, and removes the folder once the program's end of the
    // pipe closes (it exited, or was killed). Workers die with their parent, so a second pass takes what a
    // dying worker was still writing.
    [[noreturn]] void Watch(int alive) {
        for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE})
            ::signal(signal, SIG_IGN);
        const int null = ::open("/dev/null", O_RDWR);
        for (int fd = 0; fd < 3; ++fd)
            ::dup2(null, fd);
        char byte;
        while (::read(alive, &byte, 1) != 0 && errno == EINTR) {
        }
        for (int pass = 0; pass < 3; ++pass) {
            std::error_code ec;
            std::filesystem::remove_all(_path, ec);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        ::_exit(0);
    }

    std::string _path;
    int _alive = -1;
};

// The environment of a worker: this one's, with TMPDIR in the work folder and the parent's id.
std::vector<std::string> WorkerEnvironment(const std::string& folder) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (text.rfind("TMPDIR=", 0) == 0 || text.rfind(std::string(PARENT_VARIABLE) + "=", 0) == 0) continue;
        variables.push_back(text);
    }
    if (!folder.empty()) variables.push_back("TMPDIR=" + folder);
    variables.push_back(std::string(PARENT_VARIABLE) + "=" + std::to_string(getpid()));
    return variables;
}

// "37 of 100 runs done, 12 s, about 20 s to go" over the line before, on a terminal only.
class ProgressLine {
  public:
    ProgressLine(size_t total, const char* noun)
        : _total(total), _noun(noun), _shown(isatty(STDERR_FILENO)) {}
    void Update(size_t done) {
        if (!_shown) return;
        const auto now = std::chrono::steady_clock::now();
        if (done < _total && now - _last < std::chrono::milliseconds(250)) return;
        _last = now;
        const double elapsed = std::chrono::duration<double>(now - _begin).count();
        std::string line = std::to_string(done) + " of " + std::to_string(_total) + " " + _noun + " done, " +
                           std::to_string(static_cast<long long>(elapsed)) + " s";
        if (done > 0 && done < _total)
            line += ", about " +
                    std::to_string(static_cast<long long>(elapsed / static_cast<double>(done) *
                                                          static_cast<double>(_total - done))) +
                    " s to go";
        std::fprintf(stderr, "\r%s\033[K", line.c_str());
    }
    ~ProgressLine() {
        if (_shown) std::fprintf(stderr, "\r\033[K");
    }

  private:
    size_t _total;
    const char* _noun;
    bool _shown;
    std::chrono::steady_clock::time_point _begin = std::chrono::steady_clock::now(), _last{};
};

}  // namespace

std::string ExactText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

void DieWithParentIfWorker() {
    const char* parent = std::getenv(PARENT_VARIABLE);
    if (!parent) return;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have died before the line above: then this process already has another one.
    if (std::to_string(getppid()) != parent) ::_exit(1);
}

int AffordableJobs(int asked) {
    const long cores = std::max(1L, sysconf(_SC_NPROCESSORS_ONLN));
    const long long memory = AvailableMemory();
    const long long byMemory = memory > 0 ? std::max(1LL, memory / WORKER_BYTES) : asked;
    const int jobs = static_cast<int>(std::min<long long>({asked, cores, byMemory}));
    if (jobs < asked)
        std::fprintf(
            stderr,
            "rollway: %d jobs at once is more than this machine allows (%ld cores, %lld MB of memory "
            "free); running %d at once\n",
            asked, cores, memory >> 20, jobs);
    return jobs;
}

// The order of the tests matters: a worker killed at its deadline is usually signalled as well,
// and reporting the timeout first names the real cause.
std::string WorkerOutcome::How() const {
    if (!started) return "did not start";
    if (timedOut) return "was stopped after its time ran out";
    if (signalled) return "was killed by signal " + std::to_string(signal);
    return "exited with " + std::to_string(exitCode);
}

std::vector<WorkerOutcome> RunWorkers(const std::vector<std::vector<std::string>>& arguments, int jobs,
                                      double wallSeconds, const char* noun) {
    struct Worker {
        size_t slot;
        int pipe;
        std::chrono::steady_clock::time_point deadline;
    };
    std::vector<WorkerOutcome> outcomes(arguments.size());
    std::map<pid_t, Worker> running;
    size_t next = 0, done = 0;
    const std::string self = "/proc/self/exe";
    const auto wallLimit = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(wallSeconds));
    const WorkFolder folder;
    std::vector<std::string> environment = WorkerEnvironment(folder.path());
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    ProgressLine progress(arguments.size(), noun);

    auto start = [&](size_t slot) {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        std::vector<std::string> words = {self};
        words.insert(words.end(), arguments[slot].begin(), arguments[slot].end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        const int error = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (error != 0) {
            close(fds[0]);
            return;
        }
        outcomes[slot].started = true;
        running[pid] = Worker{slot, fds[0], std::chrono::steady_clock::now() + wallLimit};
    };
    // Reads the finished worker's report. Its pipe holds far less than a pipe's buffer, so the worker never
    // waits on it and reading after it exited is enough.
    auto finish = [&](pid_t pid, int status) {
        const Worker worker = running.at(pid);
        running.erase(pid);
        WorkerOutcome& outcome = outcomes[worker.slot];
        char buffer[4096];
        ssize_t n = 0;
        while ((n = read(worker.pipe, buffer, sizeof buffer)) > 0)
            outcome.output.append(buffer, static_cast<size_t>(n));
        close(worker.pipe);
        outcome.signalled = WIFSIGNALED(status);
        if (outcome.signalled) outcome.signal = WTERMSIG(status);
        if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
    };

    while (next < arguments.size() || !running.empty()) {
        while (next < arguments.size() && static_cast<int>(running.size()) < jobs) {
            start(next++);
            if (!outcomes[next - 1].started) progress.Update(++done);
        }
        if (running.empty()) continue;
        int status = 0;
        const pid_t pid = waitpid(-1, &status, WNOHANG);
        if (pid < 0) break;
        if (pid > 0) {
            if (running.count(pid)) {
                finish(pid, status);
                progress.Update(++done);
            }
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        for (auto& [child, worker] : running) {
            if (!outcomes[worker.slot].timedOut && now > worker.deadline) {
                kill(child, SIGKILL);
                outcomes[worker.slot].timedOut = true;
            }
        }
        progress.Update(done);
        usleep(2000);
    }
    return outcomes;
}

/*
 * Keeps a pool of child processes running and turns each one's end into a WorkerOutcome.
 * RunWorkers fills free places through start, polls for exits without blocking, and hands each
 * exited child to finish, which drains its pipe and decodes its status. Outcomes sit at the same
 * index as their arguments, whatever the order of exits, and the map from process id to Worker
 * links the two.
 */
#include "app/commands/WorkerPool.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>

extern char** environ;

// The order of the tests matters: a worker killed at its deadline is usually signalled as well,
// and reporting the timeout first names the real cause.
std::string WorkerOutcome::How() const {
    if (!started) return "did not start";
    if (timedOut) return "was stopped after its time ran out";
    if (signalled) return "was killed by signal " + std::to_string(signal);
    return "exited with " + std::to_string(exitCode);
}

std::vector<WorkerOutcome> RunWorkers(const std::vector<std::vector<std::string>>& arguments, int jobs,
                                      double wallSeconds) {
    struct Worker {
        size_t slot;
        int pipe;
        std::chrono::steady_clock::time_point deadline;
    };
    std::vector<WorkerOutcome> outcomes(arguments.size());
    std::map<pid_t, Worker> running;
    size_t next = 0;
    const std::string self = "/proc/self/exe";
    const auto wallLimit = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(wallSeconds));

    // When the pipe or the spawn fails, the outcome keeps its defaults, so started stays false and
    // nothing enters the map.
    auto start = [&](size_t slot) {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child runs these in order: the write end must become stdout before both original
        // descriptors are closed.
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
        const int error = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent gives up its copy of the write end; while it stayed open, the read loop in
        // finish would never see the end of the output.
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
        // exitCode stays -1 for a worker ended by a signal.
        if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
    };

    while (next < arguments.size() || !running.empty()) {
        while (next < arguments.size() && static_cast<int>(running.size()) < jobs)
            start(next++);
        // Reached when no start of this round succeeded; the loop goes on to the remaining slots,
        // or ends if there are none.
        if (running.empty()) continue;
        int status = 0;
        // Must not block, or the deadlines below would go unchecked while every worker hangs.
        const pid_t pid = waitpid(-1, &status, WNOHANG);
        if (pid < 0) break;
        if (pid > 0) {
            if (running.count(pid)) finish(pid, status);
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        for (auto& [child, worker] : running) {
            if (!outcomes[worker.slot].timedOut && now > worker.deadline) {
                kill(child, SIGKILL);
                // The killed worker stays in the map, holding its place among the jobs, until
                // waitpid reports it; the flag keeps it from being killed again.
                outcomes[worker.slot].timedOut = true;
            }
        }
        usleep(2000);
    }
    return outcomes;
}

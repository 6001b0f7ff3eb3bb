#pragma once

#include <string>
#include <vector>

// Runs this program again in child processes, each with its own arguments, at most `jobs` at once, and
// collects what each printed on stdout (its stderr goes where this program's goes). The engine keeps its
// scene, clock and random generator in process-wide state, so a play that must not disturb another runs
// in a process of its own; a child that dies takes nothing else with it.
struct WorkerOutcome {
    bool started = false;
    std::string output;  // stdout
    bool signalled = false;
    int signal = 0;
    int exitCode = -1;      // when it exited by itself
    bool timedOut = false;  // stopped after its time ran out

    // "was killed by signal 6", "exited with 1", "did not start", ...
    std::string How() const;
};

// `arguments[i]` are the words after the program's name for worker i. A worker still running after
// `wallSeconds` is killed.
std::vector<WorkerOutcome> RunWorkers(const std::vector<std::vector<std::string>>& arguments, int jobs,
                                      double wallSeconds);

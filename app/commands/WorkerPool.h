#pragma once

#include <string>
#include <vector>

// Runs this program again in child processes, each with its own arguments, at most `jobs` at once, and
// collects what each printed on stdout (its stderr goes where this program's goes). The game keeps its
// state process-wide (DataState) and a play may crash, so a play that must not disturb another runs in a
// process of its own; a child that dies takes nothing else with it. The workers die with this
// program, and what they leave in their temporary folder goes with it however it ends (Ctrl-C and kills
// included).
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

// A number as a worker's argument: every digit it needs to read back as the same double.
std::string ExactText(double value);

// `arguments[i]` are the words after the program's name for worker i. A worker still running after
// `wallSeconds` is killed. On a terminal a progress line counts the `noun` ("levels", "runs") done.
std::vector<WorkerOutcome> RunWorkers(const std::vector<std::vector<std::string>>& arguments, int jobs,
                                      double wallSeconds, const char* noun);

// In a worker (started by RunWorkers), ties this process's life to its parent's: it is killed when the
// parent ends, and ends at once if the parent is gone already. Does nothing in any other process. Called
// first thing in main.
void DieWithParentIfWorker();

// `asked` jobs, or fewer when the machine's cores or free memory cannot run that many at once (with one
// line on stderr saying so).
int AffordableJobs(int asked);

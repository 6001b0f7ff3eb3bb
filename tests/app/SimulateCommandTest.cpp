// `rollway simulate` run as a program. The plays are of the first catalogue entry, the shortest.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/device/SqliteKeyValueStore.h"
#include "support/RunProgram.h"
#include "support/ScratchDir.h"

namespace {

// The running workers the simulate process `parent` started (not its folder's watcher).
std::vector<pid_t> WorkersOf(pid_t parent) {
    std::ifstream children("/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) +
                           "/children");
    std::vector<pid_t> workers;
    pid_t child = 0;
    while (children >> child) {
        std::ifstream cmdline("/proc/" + std::to_string(child) + "/cmdline");
        const std::string words((std::istreambuf_iterator<char>(cmdline)), {});
        if (words.find("--worker") != std::string::npos) workers.push_back(child);
    }
    return workers;
}

// Whether the process still runs (a zombie has ended; it waits only to be reaped by whoever took it on).
bool Alive(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    const size_t close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] != 'Z';
}

size_t FoldersUnder(const std::filesystem::path& dir) {
    size_t count = 0;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->path().filename().string().rfind("rollway-simulate-", 0) == 0) ++count;
    }
    return count;
}

// Counts line ends, so a single line counts as 1 only if it is ended by a newline.
size_t LineCount(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(SimulateCommand, BadInputIsOneLineAndExitTwo) {
    ScratchDir dir;
    const std::string dataDir = " --data-dir '" + dir.path().string() + "'";
    for (const std::string& args : std::vector<std::string>{"--level 0",
                                                            "--level -3",
                                                            "--level 2147483648",
                                                            "--level x",
                                                            "--level 1.5",
                                                            "--jobs 0",
                                                            "--jobs -2",
                                                            "--jobs many",
                                                            "--seed abc",
                                                            "--seed 1.5",
                                                            "--seed -1",
                                                            "--level 1 --all",
                                                            "--all" + dataDir,
                                                            "--level 1 --level 2" + dataDir,
                                                            "--limit 0",
                                                            "--limit 0.0000001",  // below one frame
                                                            "--limit 0.01",
                                                            "--events 5",
                                                            "--seeds 2",
                                                            "--monkey --events 0",
                                                            "--monkey --events x",
                                                            "--monkey --events 10000001",
                                                            "--monkey --seeds 0",
                                                            "--monkey --seeds 1.5",
                                                            "--monkey --seed 4294967295 --seeds 2",
                                                            "--monkey --limit 5",
                                                            "--monkey --level 1 --seeds 2" + dataDir}) {
        const ProgramRun run = RunRollway("simulate " + args);
        EXPECT_EQ(run.exitCode, 2) << args;
        EXPECT_EQ(run.output.rfind("rollway: ", 0), 0u) << args << ": " << run.output;
        EXPECT_EQ(LineCount(run.output), 1u) << args << ": " << run.output;
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// With its own data folder and one level, the play stays in that folder: the level the win saved, the
// analytics of the play.
TEST(SimulateCommand, OneLevelInAGivenFolderLeavesWhatTheGameWrote) {
    ScratchDir dir;
    const ProgramRun run =
        RunRollway("simulate --level 1 --seed 3 --json --data-dir '" + dir.path().string() + "'", false);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json report = nlohmann::json::parse(run.output);
    ASSERT_EQ(report.at("levels").size(), 1u);
    const nlohmann::json& level = report.at("levels")[0];
    EXPECT_EQ(level.at("level"), 1);
    // Levels count from 1 and catalogue entries from 0, so level 1 is entry 0.
    EXPECT_EQ(level.at("entry"), 0);
    EXPECT_EQ(level.at("result"), "won");
    EXPECT_EQ(level.at("won"), true);
    EXPECT_EQ(level.at("required"), 10);
    EXPECT_EQ(level.at("lost"), 0);
    // The stars are held against the report's own expectation, so the test does not fix their
    // number.
    EXPECT_EQ(level.at("stars"), level.at("expectedStars"));
    for (const char* key : {"collected", "simSeconds", "wallSeconds"})
        EXPECT_GT(level.at(key).get<double>(), 0) << key;
    EXPECT_GT(report.at("wallSeconds").get<double>(), 0);

    // The store is opened after the run has ended. Winning level 1 moves the saved level on to 2,
    // and the default of 0 would show up if nothing had been saved.
    auto store = rw::OpenSqliteStore(dir / "prefs.db");
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("CurrentLevel", 0), 2);
    EXPECT_TRUE(std::filesystem::exists(dir / "analytics.jsonl"));
}

// Several levels play in worker processes, each in a temporary folder that goes when it is done. Saved
// levels 1 and 14 are the same entry: with one seed they play the same, whichever worker finishes first.
TEST(SimulateCommand, WorkersPlayLevelsAlikeAndReportThemInOrder) {
    ScratchDir tmp;
    // The levels are asked for as 14 then 1, so a report sorted by number would fail the order
    // checks below. TMPDIR moves the workers' temporary folders into `tmp`, where anything left
    // behind is seen at the end.
    const ProgramRun run = RunRollway("simulate --level 14 --level 1 --seed 5 --jobs 2 --json", false,
                                      "env TMPDIR='" + tmp.path().string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json levels = nlohmann::json::parse(run.output).at("levels");
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].at("level"), 14);
    EXPECT_EQ(levels[1].at("level"), 1);
    // The level number is left out because it differs by design, and wallSeconds because real time
    // depends on the machine and its load.
    for (const char* key : {"entry", "result", "stars", "collected", "required", "lost", "simSeconds"})
        EXPECT_EQ(levels[0].at(key), levels[1].at(key)) << key;
    EXPECT_EQ(levels[0].at("result"), "won");
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
}

TEST(SimulateCommand, ALevelWithoutAResultWithinTheLimitIsStuck) {
    ScratchDir tmp;
    // Two seconds are too short to finish the level, so the play ends without a result. The
    // command was valid, hence exit code 1 and not 2.
    const ProgramRun text =
        RunRollway("simulate --level 1 --limit 2", false, "env TMPDIR='" + tmp.path().string() + "'");
    EXPECT_EQ(text.exitCode, 1);
    EXPECT_EQ(text.output.rfind("level 1 (entry 0): stuck after 2.0 s: no result after 2 s", 0), 0u)
        << text.output;
    // No seed was given, so the summary also shows that the seed is 1 by default.
    EXPECT_NE(text.output.find("1 level, seed 1: 0 won, 0 lost, 1 stuck"), std::string::npos) << text.output;
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
}

// The monkey's report: exactly the run's figures, in the order of the levels and seeds asked for; the runs
// play in folders of their own that go when they are done.
TEST(SimulateCommand, MonkeyJsonGivesEachRunsFiguresAndNothingElse) {
    ScratchDir tmp;
    // One level with two seeds makes two runs, and --seed names the first: the runs use seeds 7
    // and 8.
    const ProgramRun run =
        RunRollway("simulate --monkey --level 3 --seed 7 --seeds 2 --events 40 --jobs 2 --json", false,
                   "env TMPDIR='" + tmp.path().string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json report = nlohmann::json::parse(run.output);
    // A size of 1 means that `runs` is the sole key of the report.
    ASSERT_EQ(report.size(), 1u) << report.dump();
    const nlohmann::json& runs = report.at("runs");
    ASSERT_EQ(runs.size(), 2u);
    for (size_t i = 0; i < runs.size(); ++i) {
        const nlohmann::json& r = runs[i];
        // The four integers and two booleans checked below make up the six keys, so a figure added
        // to the report fails here until the test knows it.
        EXPECT_EQ(r.size(), 6u) << r.dump();
        for (const char* key : {"level", "seed", "events", "violations"})
            EXPECT_TRUE(r.at(key).is_number_integer()) << key;
        for (const char* key : {"stuck", "crashed"})
            EXPECT_TRUE(r.at(key).is_boolean()) << key;
        EXPECT_EQ(r.at("level"), 3);
        // Run 0 has seed 7 and run 1 has seed 8, whichever worker ended first.
        EXPECT_EQ(r.at("seed"), 7 + i);
        EXPECT_EQ(r.at("events"), 40);
        EXPECT_EQ(r.at("violations"), 0);
        EXPECT_EQ(r.at("stuck"), false);
        EXPECT_EQ(r.at("crashed"), false);
    }
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
}

// A worker that dies (here: killed at its CPU-time limit) is that run's crash, not the command's; its folder
// goes all the same.
TEST(SimulateCommand, AMonkeyWorkerThatDiesIsReportedAsACrashedRun) {
    ScratchDir tmp;
    // Ten million events need more than the two seconds of CPU time allowed by `ulimit -t 2`, so
    // the worker is killed part way. The limit passes to child processes, but each process has its
    // own count, so the command can outlive its worker and report it. `ulimit -c 0` keeps the
    // killed worker from leaving a core file.
    const ProgramRun run = RunRollway(
        "simulate --monkey --level 1 --seeds 1 --events 10000000", false,
        "env TMPDIR='" + tmp.path().string() + "' sh -c 'ulimit -c 0; ulimit -t 2; exec \"$0\" \"$@\"'");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // The match stops before the signal's number, so the test does not depend on which signal
    // ended the worker.
    EXPECT_EQ(run.output.rfind("level 1 seed 1: crashed: the worker was killed by signal ", 0), 0u)
        << run.output;
    // The crashed run is counted under crashed alone; the other three tallies stay at 0, and
    // together they make the 1 run.
    EXPECT_NE(run.output.find("1 run (1 level x 1 seed, 10000000 events each): 0 clean, 0 with illegal state "
                              "moves, 0 stuck, 1 crashed"),
              std::string::npos)
        << run.output;
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
}

// The parent ended by a kill, a termination or Ctrl-C: its workers go within a second, and nothing stays in
// the temporary folder. The runs' folders are made as each run starts, not all before the first.
TEST(SimulateCommand, WorkersDieWithTheirParentAndLeaveNoFolder) {
    for (const int signal : {SIGKILL, SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        ScratchDir tmp;
        const pid_t parent = fork();
        ASSERT_GE(parent, 0);
        if (parent == 0) {
            std::signal(SIGINT, SIG_DFL);
            setenv("TMPDIR", tmp.path().c_str(), 1);
            freopen("/dev/null", "w", stdout);
            execl(ROLLWAY_BINARY, ROLLWAY_BINARY, "simulate", "--monkey", "--level", "1", "--seeds", "6",
                  "--jobs", "2", "--events", "10000000", static_cast<char*>(nullptr));
            _exit(127);
        }
        // Both workers playing, each in the folder of its run.
        std::vector<pid_t> workers;
        for (int wait = 0; wait < 3000 && workers.size() < 2; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            workers = WorkersOf(parent);
        }
        ASSERT_EQ(workers.size(), 2u);
        size_t runFolders = 0;
        for (int wait = 0; wait < 3000 && runFolders < 2; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            runFolders = FoldersUnder(tmp.path());
        }
        EXPECT_EQ(runFolders, 2u) << "one per run started, of 6";

        kill(parent, signal);
        int status = 0;
        ASSERT_EQ(waitpid(parent, &status, 0), parent);
        const auto killed = std::chrono::steady_clock::now();
        auto anyAlive = [&] {
            return std::any_of(workers.begin(), workers.end(), [](pid_t pid) { return Alive(pid); });
        };
        while (anyAlive() && std::chrono::steady_clock::now() - killed < std::chrono::seconds(5))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_LT(std::chrono::steady_clock::now() - killed, std::chrono::seconds(1));
        for (int wait = 0; wait < 500 && !std::filesystem::is_empty(tmp.path()); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
    }
}

// A progress line on a terminal, and nothing of it when the output goes elsewhere; more jobs than the
// machine allows are cut down, with a line saying so.
TEST(SimulateCommand, ProgressIsShownOnATerminalOnlyAndJobsAreCappedWithALine) {
    ScratchDir tmp;
    const std::string args = "simulate --level 1 --level 1 --jobs 1024";
    const ProgramRun piped = RunRollway(args, true, "env TMPDIR='" + tmp.path().string() + "'");
    EXPECT_EQ(piped.exitCode, 0) << piped.output;
    EXPECT_EQ(piped.output.find("levels done"), std::string::npos) << piped.output;
    EXPECT_EQ(piped.output.find('\r'), std::string::npos) << piped.output;
    EXPECT_NE(piped.output.find("1024 jobs at once is more than this machine allows"), std::string::npos)
        << piped.output;
    EXPECT_NE(piped.output.find("(2 jobs)"), std::string::npos) << piped.output;

    const std::string command = std::string(ROLLWAY_BINARY) + " " + args;
    const ProgramRun onTerminal = RunRollway(
        "", true, "env TMPDIR='" + tmp.path().string() + "' script -qec '" + command + "' /dev/null; true");
    EXPECT_NE(onTerminal.output.find("2 of 2 levels done"), std::string::npos) << onTerminal.output;
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
}

}  // namespace

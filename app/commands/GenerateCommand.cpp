// `rollway generate`: new levels, each proven by the exact solver and won by the autoplayer under physics.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/commands/Command.h"
#include "app/commands/HeadlessFolder.h"
#include "app/commands/PhysicsCheck.h"
#include "autoplay/LevelGenerator.h"
#include "levels/LevelCatalogue.h"
#include "levels/LevelFile.h"

namespace {

// The options as typed. Numbers stay text so that Check can word its own messages and quote what
// was given; the steps and columns texts also go unchanged into the file's header.
struct GenerateArgs {
    std::string count, seed, steps = "1-2", columns = "5", theme, difficulty, jobs = "1", out;
    bool json = false;
    bool byDifficulty = false;
};

// The same options once Check has accepted them: numbers parsed and within their ranges, theme and
// band set only when asked for.
struct GeneratePlan {
    int count = 0;
    uint64_t seed = 0;
    int jobs = 1;
    GeneratorOptions options;
    std::string out;
    bool json = false;
    bool byDifficulty = false;
    std::string command;  // the options that decide the levels, for the file's header
};

// The whole text must be the number: "12" and "-3" pass, while "", "12x", "+5", " 5" and values
// beyond 64 bits give nothing.
std::optional<int64_t> WholeNumber(const std::string& text) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "N" or "A-B" within lo to hi.
bool Span(const std::string& text, int lo, int hi, int& a, int& b) {
    // The search starts at the second character, so that a leading minus belongs to the number:
    // "1-3" splits into 1 and 3, but "-2" stays whole and then fails the range test.
    const size_t dash = text.find('-', 1);
    const auto first = WholeNumber(text.substr(0, dash));
    const auto second = dash == std::string::npos ? first : WholeNumber(text.substr(dash + 1));
    // Compared as 64-bit values before the casts below, so a huge number is refused instead of
    // wrapping into range. With first not above second, testing one end of each bounds both.
    if (!first || !second || *first < lo || *second > hi || *first > *second) return false;
    a = static_cast<int>(*first);
    b = static_cast<int>(*second);
    return true;
}

// Stops at the first bad option, prints one line about it and returns nothing, which RunGenerate
// turns into exit code 2.
std::optional<GeneratePlan> Check(const GenerateArgs& args) {
    GeneratePlan plan;
    auto fail = [](const std::string& line) {
        std::cerr << "rollway: " << line << '\n';
        return std::nullopt;
    };
    const auto count = WholeNumber(args.count);
    if (!count || *count < 1 || *count > 10'000)
        return fail("--count wants a number of levels from 1 to 10000, not '" + args.count + "'");
    plan.count = static_cast<int>(*count);
    const auto seed = WholeNumber(args.seed);
    if (!seed || *seed < 0) return fail("--seed wants a whole number from 0 up, not '" + args.seed + "'");
    plan.seed = static_cast<uint64_t>(*seed);
    if (!Span(args.steps, 1, 3, plan.options.minSteps, plan.options.maxSteps))
        return fail("--steps wants 1 to 3 steps (N or A-B), not '" + args.steps + "'");
    if (!Span(args.columns, 4, 6, plan.options.minColumns, plan.options.maxColumns))
        return fail("--columns wants 4 to 6 columns (N or A-B), not '" + args.columns + "'");
    if (!args.theme.empty()) {
        // The typed name is upper-cased before comparing, so "wood" finds WOOD. A theme still
        // unset after the loop means that no name matched.
        for (ThemeType theme : {ThemeType::CLASSIC, ThemeType::WOOD, ThemeType::MONEY, ThemeType::POPCORN}) {
            std::string name = ThemeTypeName(theme);
            std::string asked = args.theme;
            std::transform(asked.begin(), asked.end(), asked.begin(), ::toupper);
            if (asked == name) plan.options.theme = theme;
        }
        if (!plan.options.theme)
            return fail("--theme wants CLASSIC, WOOD, MONEY or POPCORN, not '" + args.theme + "'");
    }
    if (!args.difficulty.empty()) {
        // Unlike the theme, the band must be typed in lower case.
        if (args.difficulty != "easy" && args.difficulty != "medium" && args.difficulty != "hard")
            return fail("--difficulty wants easy, medium or hard, not '" + args.difficulty + "'");
        plan.options.band = args.difficulty;
    }
    const auto jobs = WholeNumber(args.jobs);
    if (!jobs || *jobs < 1 || *jobs > 1024)
        return fail("--jobs wants a number of workers from 1 to 1024, not '" + args.jobs + "'");
    plan.jobs = static_cast<int>(*jobs);
    if (args.out.empty()) return fail("--out wants the level file to write");
    plan.out = args.out;
    plan.json = args.json;
    plan.byDifficulty = args.byDifficulty;
    // --jobs, --out and --json are left out because they do not decide the levels; with --jobs in
    // the header, the file would differ between thread counts. With --count 3 --seed 7 alone this
    // reads "rollway generate --count 3 --seed 7 --steps 1-2 --columns 5".
    plan.command = "rollway generate --count " + std::to_string(plan.count) + " --seed " +
                   std::to_string(plan.seed) + " --steps " + args.steps + " --columns " + args.columns +
                   (plan.options.theme ? " --theme " + ThemeTypeName(*plan.options.theme) : "") +
                   (plan.options.band ? " --difficulty " + *plan.options.band : "") +
                   (plan.byDifficulty ? " --by-difficulty" : "");
    return plan;
}

// A candidate with what became of it.
struct Tried {
    GeneratedCandidate candidate;
    std::string dropped;  // why it was not kept; empty for a kept level
};

// Candidates first to first + n − 1, made on `jobs` threads (each is a pure function of its index).
std::vector<Tried> MakeCandidates(const GeneratePlan& plan, uint64_t first, int n) {
    // Sized before any thread starts: each thread writes only its own elements and the vector
    // never reallocates, so no lock is needed.
    std::vector<Tried> made(static_cast<size_t>(n));
    std::vector<std::thread> threads;
    const int workers = std::min(plan.jobs, n);
    for (int w = 0; w < workers; ++w) {
        threads.emplace_back([&, w] {
            // Each worker strides through the indices. With 3 workers and n = 8 they take 0, 3, 6
            // then 1, 4, 7 then 2, 5. Slot i holds candidate first + i whichever thread made it,
            // so the order does not depend on --jobs.
            for (int i = w; i < n; i += workers) {
                made[static_cast<size_t>(i)].candidate =
                    GenerateCandidate(plan.seed, first + static_cast<uint64_t>(i), plan.options);
            }
        });
    }
    // The threads write into a local vector through references, so all must end before it is
    // returned.
    for (std::thread& thread : threads)
        thread.join();
    return made;
}

// The note written with a level in the file; number is its place there, counted from 1.
std::string Note(int number, const LevelRating& r) {
    return "level " + std::to_string(number) + ": " + DifficultyBand(r.difficulty) + ", difficulty " +
           std::to_string(r.difficulty) + "; three stars in " + std::to_string(r.slidesToThreeStars) +
           " slides, any track in " + std::to_string(r.slidesToComplete) + ", " + std::to_string(r.decoys) +
           " decoy" + (r.decoys == 1 ? "" : "s") + ", the quickest lights " + std::to_string(r.quickestStars);
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int RunGenerate(const GenerateArgs& args) {
    const std::optional<GeneratePlan> plan = Check(args);
    if (!plan) return 2;
    const auto begin = std::chrono::steady_clock::now();
    double makeSeconds = 0, physicsSeconds = 0;

    // Starts with the catalogue's own puzzles, so that a candidate repeating one of them is
    // dropped just like a copy of an earlier candidate.
    std::set<std::string> seen;
    for (int index = 0; index < LevelCatalogue::COUNT; ++index)
        seen.insert(PuzzleKey(LevelCatalogue::Build(index)));
    std::vector<Tried> tried;
    std::vector<size_t> kept;
    TemporaryFolder folder;
    if (folder.path().empty()) {
        std::cerr << "rollway: no temporary folder for the physics checks\n";
        return 1;
    }
    // Ends the search when the options yield too few levels: for --count 3 it stops after 2200
    // candidates. The loop tests this only between batches, so the last batch may run past it.
    const size_t limit = static_cast<size_t>(plan->count) * 400 + 1000;
    while (kept.size() < static_cast<size_t>(plan->count) && tried.size() < limit) {
        // Enough candidates for what is missing, as most are set aside.
        const int batch = std::max(plan->jobs * 8, (plan->count - static_cast<int>(kept.size())) * 6);
        auto made = std::chrono::steady_clock::now();
        // The count tried so far is also the next candidate's index. As every candidate made is
        // appended below, the batches follow on without gaps and a place in tried equals the
        // candidate's index.
        std::vector<Tried> fresh = MakeCandidates(*plan, tried.size(), batch);
        makeSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - made).count();
        // Taken before the appends below, so that offset + i is where candidate i of this batch
        // lands in tried.
        const size_t offset = tried.size();
        std::vector<size_t> toPlay;
        for (size_t i = 0; i < fresh.size(); ++i) {
            Tried& t = fresh[i];
            // The keys are entered here on one thread in index order, so which of two copies
            // survives does not depend on --jobs. A key stays even if its level later fails under
            // physics, so a later copy of it is dropped too.
            if (!t.candidate.kept()) {
                t.dropped = t.candidate.rejected;
            } else if (!seen.insert(PuzzleKey(*t.candidate.level)).second) {
                t.dropped = "a copy of another level or its mirror image";
            } else {
                // An index and not a pointer, because tried may reallocate as it grows.
                toPlay.push_back(offset + i);
            }
            tried.push_back(std::move(t));
        }
        // Only as many as can still be needed, in order, are played.
        std::vector<DataLevel> levels;
        // Runs parallel to levels, toPlay and the verdicts: entry k of each concerns the same
        // candidate.
        std::vector<int32_t> balls;
        for (size_t i : toPlay) {
            levels.push_back(CopyDataLevel(*tried[i].candidate.level));
            balls.push_back(tried[i].candidate.rating.bestBalls);
        }
        const auto played = std::chrono::steady_clock::now();
        // An empty verdict means the level passed. The seeds here are the ones the file's header
        // names, so the two must change together.
        const std::vector<std::string> verdicts =
            CheckUnderPhysics(levels, balls, {1, 2, 3}, plan->jobs, folder.path());
        physicsSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - played).count();
        for (size_t k = 0; k < toPlay.size(); ++k) {
            Tried& t = tried[toPlay[k]];
            t.dropped = verdicts[k];
            // Passing levels beyond the count are left out though their dropped text is empty.
            // Since toPlay is in index order, kept stays ascending, and the count of candidates
            // considered relies on that when it reads the last entry.
            if (t.dropped.empty() && kept.size() < static_cast<size_t>(plan->count))
                kept.push_back(toPlay[k]);
        }
    }
    // What came after the last level kept was tried only because the work went in batches: it is not
    // counted, so that the counts are the same for any --jobs.
    const size_t considered =
        kept.size() == static_cast<size_t>(plan->count) ? kept.back() + 1 : tried.size();
    // The figures cover only the candidates considered: with 3 levels wanted, kept at 2, 5 and 9
    // of 60 tried, that is the first 10.
    std::map<std::string, int> drops;
    std::vector<double> proofs;
    for (size_t i = 0; i < considered; ++i) {
        if (!tried[i].dropped.empty()) ++drops[tried[i].dropped];
        // Here kept() speaks of the candidate's own making, so the proof times include levels
        // dropped afterwards as copies or under physics.
        if (tried[i].candidate.kept()) proofs.push_back(tried[i].candidate.proofSeconds);
    }

    if (plan->byDifficulty) {
        // Sorting must come after the considered count, which needs the highest index last. The
        // stable sort leaves levels of equal difficulty in index order, so the file stays the same
        // from run to run.
        std::stable_sort(kept.begin(), kept.end(), [&](size_t a, size_t b) {
            return tried[a].candidate.rating.difficulty < tried[b].candidate.rating.difficulty;
        });
    }
    std::vector<DataLevel> levels;
    std::vector<std::string> notes;
    for (size_t i : kept) {
        levels.push_back(CopyDataLevel(*tried[i].candidate.level));
        // The size is read after the push, so the first level is number 1, and the numbers follow
        // the final order.
        notes.push_back(Note(static_cast<int>(levels.size()), tried[i].candidate.rating));
    }
    const std::string text = LevelFile::Format(
        levels,
        {"Levels made by " + plan->command + ",",
         "each proven by the solver and won with three stars under physics on seeds 1 to 3."},
        notes);
    // Replaces an existing file, and is written even when fewer levels than asked for were kept;
    // the exit code then tells.
    std::ofstream out(plan->out, std::ios::binary | std::ios::trunc);
    out << text;
    // Closed before the test, since buffered text may fail to reach the disk only at this point.
    out.close();
    if (!out) {
        std::cerr << "rollway: cannot write " << plan->out << '\n';
        return 1;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    if (plan->json) {
        nlohmann::json dropped = nlohmann::json::object();
        for (const auto& [why, n] : drops)
            dropped[why] = n;
        std::cout << nlohmann::json{{"kept", kept.size()},
                                    {"tried", considered},
                                    {"dropped", dropped},
                                    {"proofMedianMs", Median(proofs) * 1000},
                                    {"wallSeconds", wall},
                                    {"makeSeconds", makeSeconds},
                                    {"physicsSeconds", physicsSeconds}}
                         .dump(2)
                  << '\n';
    } else {
        std::printf("%s: %zu level%s kept of %zu tried\n", plan->out.c_str(), kept.size(),
                    kept.size() == 1 ? "" : "s", considered);
        for (const auto& [why, n] : drops)
            std::printf("  dropped %d: %s\n", n, why.c_str());
        std::printf("%.1f s: making and proving %.1f s (median proof %.1f ms), physics %.1f s (%d job%s)\n",
                    wall, makeSeconds, Median(proofs) * 1000, physicsSeconds, plan->jobs,
                    plan->jobs == 1 ? "" : "s");
    }
    // Coming up short is exit code 1, as is a failed write, though here the file holds the levels
    // that were found.
    return kept.size() == static_cast<size_t>(plan->count) ? 0 : 1;
}

}  // namespace

// The global options go unused: the levels depend on this command's own --seed, which is required,
// and not on the global one.
void AddGenerateCommand(CLI::App& app, const GlobalOptions& /*options*/, int& exitCode) {
    auto args = std::make_shared<GenerateArgs>();
    CLI::App* cmd = app.add_subcommand(
        "generate", "Make new levels, each proven by the solver and won by the autoplayer under physics");
    // No range checks are attached to these options; Check does them all when the callback runs.
    // The parser itself only refuses a missing --count, --seed or --out.
    cmd->add_option("--count", args->count, "Levels to make, 1 to 10000")->option_text("N")->required();
    cmd->add_option("--seed", args->seed, "Seed of the levels: the same seed and options, the same file")
        ->option_text("S")
        ->required();
    cmd->add_option("--steps", args->steps, "Steps per level, 1 to 3: N or A-B (default 1-2)")
        ->option_text("N|A-B");
    cmd->add_option("--columns", args->columns, "Columns, 4 to 6: N or A-B (default 5)")
        ->option_text("N|A-B");
    cmd->add_option("--theme", args->theme, "CLASSIC, WOOD, MONEY or POPCORN (default: any)")
        ->option_text("T");
    cmd->add_option("--difficulty", args->difficulty, "easy, medium or hard (default: any)")
        ->option_text("D");
    cmd->add_option("--jobs", args->jobs, "Threads and processes at work at once (default 1)")
        ->option_text("J");
    cmd->add_option("--out", args->out, "The level file to write")->option_text("FILE")->required();
    cmd->add_flag("--json", args->json, "Print the counts and times as JSON");
    cmd->add_flag("--by-difficulty", args->byDifficulty, "Write the levels from the easiest to the hardest");
    // Holds a share of args, as parsing happens after this function returns; exitCode is a
    // reference and must still exist then.
    cmd->callback([args, &exitCode] { exitCode = RunGenerate(*args); });
}

// `rollway simulate`: headless autoplay of saved levels with real physics, one level per process; with
// --monkey, random input instead (app/commands/MonkeySimulate).
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/commands/Command.h"
#include "app/commands/HeadlessFolder.h"
#include "app/commands/LevelFileOption.h"
#include "app/commands/LevelRunJson.h"
#include "app/commands/MonkeySimulate.h"
#include "app/commands/OptionChecks.h"
#include "app/commands/WorkerPool.h"
#include "autoplay/LevelRun.h"
#include "engine/audio/Audio.h"
#include "engine/audio/OfflineAudioDevice.h"
#include "engine/audio/WavFile.h"
#include "levels/LevelCatalogue.h"
#include "levels/LevelHandlers.h"

namespace {

// The command line as typed. Numbers stay text so that an empty string can mean "not given" and
// Check can word its own messages.
struct SimulateArgs {
    std::vector<std::string> levels;
    bool all = false;
    std::string seed;
    std::string jobs = "1";
    bool json = false;
    std::string dataDir;
    std::string limit;
    bool monkey = false;
    std::string events;
    std::string seeds;
    bool worker = false;
    bool physicsAhead = false;
    std::string file;
    bool fileChecked = false;
    bool eager = false;
    bool holdRoll = false;
    std::string audioOut;
    bool hints = false;
    std::string scramble;
};

// What the command was asked, checked.
struct SimulatePlan {
    // In the order they are played and reported. Check leaves at least one level here for a
    // catalogue run.
    std::vector<int32_t> levels;
    uint32_t seed = 1;
    int jobs = 1;
    bool json = false;
    std::string dataDir;  // empty: a temporary folder per level
    // Taken from the run's own defaults, so a run without --limit uses the same limit as RunLevel
    // does by itself.
    double limitSeconds = LevelRunOptions{}.limitSeconds;
    bool physicsAhead = false;
    std::string file;  // empty: the catalogue
    bool eager = false;
    bool holdRoll = false;
    std::string audioOut;  // empty: no recording
    bool hints = false;
    int scramble = 0;
};

// With a recording, the result screen is heard out: its stars, diamonds and jingle, or the loss.
constexpr double AUDIO_AFTER_RESULT_SECONDS = 5.0;

constexpr uint32_t DEFAULT_SEED = 1;
constexpr int MAX_SCRAMBLE = 100'000;

// Accepts a text only when from_chars uses all of it, so "12x" gives nothing. The type sets the
// range: "-1" gives nothing as a uint32_t, and a value too large for T is an error. As a double,
// "0.5" is taken too, and so is "nan".
template <class T>
std::optional<T> WholeNumber(const std::string& text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The checked request, or one line on stderr and none.
std::optional<SimulatePlan> Check(const SimulateArgs& args, const GlobalOptions& global) {
    // The list of levels is settled first, because the later tests for --audio-out and --data-dir
    // depend on how many there are. The first problem found ends the check.
    SimulatePlan plan;
    plan.json = args.json;
    if (!args.levels.empty() && args.all) {
        std::cerr << "rollway: simulate takes --level N or --all, not both\n";
        return std::nullopt;
    }
    for (const std::string& text : args.levels) {
        // A text that passes this test has a level number, which is why the result of LevelNumber
        // is used below without a test of its own.
        if (const auto why = NotALevelNumber(text)) {
            std::cerr << "rollway: --level: " << *why << "\n";
            return std::nullopt;
        }
        plan.levels.push_back(*LevelNumber(text));
    }
    plan.file = args.file;
    if (!plan.file.empty()) {
        // The file's levels are numbered from 1; each played level is checked before it is played.
        std::shared_ptr<const LevelPack> pack = ReadLevelFileOrSay(plan.file);
        if (!pack) return std::nullopt;
        // These are the levels named with --level. Their numbers now mean places in the file, so
        // the file's size bounds them.
        for (int32_t level : plan.levels) {
            if (level > pack->size()) {
                std::cerr << "rollway: " << plan.file << " has " << pack->size() << " level"
                          << (pack->size() == 1 ? "" : "s") << ", no level " << level << '\n';
                return std::nullopt;
            }
        }
        // With no --level the whole file is played: a file of three levels gives 1, 2 and 3.
        if (plan.levels.empty()) {
            for (int32_t level = 1; level <= pack->size(); ++level)
                plan.levels.push_back(level);
        }
        // Every level is checked once, here: a worker checks only the level it plays.
        const std::vector<int> checked =
            args.fileChecked ? std::vector<int>(plan.levels.begin(), plan.levels.end()) : std::vector<int>{};
        // A worker hands over just its own level as the one to check, and the parent hands over an
        // empty list. The pack is moved, so its size has to be read before this call.
        if (!PlayCheckedPack(std::move(pack), checked)) return std::nullopt;
    }
    // Without a file, --all and no choice at all both end here: apart from the conflict test
    // above, `all` is not looked at.
    if (plan.levels.empty()) {
        for (int32_t level = 1; level <= LevelCatalogue::COUNT; ++level)
            plan.levels.push_back(level);
    }
    const std::optional<int64_t> jobs = WholeNumber<int64_t>(args.jobs);
    // The bounds are tested on the wide type first, so the narrowing to int below cannot change
    // the number.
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
        // The subcommand's own --seed goes first, then the global one when it is not negative,
        // then the default.
        plan.seed = global.seed >= 0 ? static_cast<uint32_t>(global.seed) : DEFAULT_SEED;
    }
    if (!args.limit.empty()) {
        const std::optional<double> limit = WholeNumber<double>(args.limit);
        // Below one frame no frame would be played at all.
        const double frame = LevelRunOptions{}.frameSeconds;
        // The lower bound is written as a negated comparison on purpose. from_chars reads "nan",
        // and NaN is neither below one frame nor above 1e6, so two plain comparisons would let it
        // through.
        if (!limit || !(*limit >= frame) || *limit > 1e6) {
            std::cerr << "rollway: --limit wants seconds of game time from one frame (" << frame
                      << ") to 1000000, not '" << args.limit << "'\n";
            return std::nullopt;
        }
        plan.limitSeconds = *limit;
    }
    plan.physicsAhead = args.physicsAhead;
    plan.eager = args.eager;
    plan.holdRoll = args.holdRoll;
    plan.audioOut = args.audioOut;
    // It is the count of levels that matters, not the option: a level file holding a single level
    // can be recorded without --level.
    if (!plan.audioOut.empty() && (plan.levels.size() != 1 || args.monkey)) {
        std::cerr << "rollway: --audio-out goes with one --level N, played by the autoplayer\n";
        return std::nullopt;
    }
    plan.hints = args.hints;
    if (args.hints && args.monkey) {
        std::cerr << "rollway: simulate takes --hints or --monkey, not both\n";
        return std::nullopt;
    }
    if (!args.scramble.empty()) {
        const std::optional<int> scramble = WholeNumber<int>(args.scramble);
        // Tested before the number itself, so a --scramble without --hints gets this message even
        // when its value is bad too.
        if (!args.hints) {
            std::cerr << "rollway: --scramble goes with --hints\n";
            return std::nullopt;
        }
        if (!scramble || *scramble < 0 || *scramble > MAX_SCRAMBLE) {
            std::cerr << "rollway: --scramble wants a number of slides from 0 to " << MAX_SCRAMBLE
                      << ", not '" << args.scramble << "'\n";
            return std::nullopt;
        }
        plan.scramble = *scramble;
    }
    // A folder given to the subcommand goes before the global one.
    plan.dataDir = !args.dataDir.empty() ? args.dataDir : global.dataDir;
    // A play writes its level into the folder as the saved one, so several levels cannot share it.
    if (!plan.dataDir.empty() && plan.levels.size() != 1) {
        std::cerr << "rollway: --data-dir goes with one --level N; other runs play in folders of their own\n";
        return std::nullopt;
    }
    return plan;
}

// PlayInWorkers reads this same form back through FromJson, so a key renamed here must be renamed
// there as well.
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
                            {"playSeconds", r.playSeconds},
                            {"wallSeconds", r.wallSeconds},
                            {"solveSeconds", r.solveSeconds}};
    // A negative count means that the level was not played by hints, and the key is then left out,
    // which keeps it apart from zero hints asked.
    if (r.hints >= 0) level["hints"] = r.hints;
    if (!r.failure.empty()) level["failure"] = r.failure;
    return level;
}

// A level that did not report, with why.
LevelRunResult Unreported(int32_t level, std::string why) {
    // The other fields keep their defaults, so the level still has its line in the output and its
    // place in the list.
    LevelRunResult r;
    r.level = level;
    r.entry = LevelHandlers::GetCatalogueIndex(level);
    r.failure = std::move(why);
    return r;
}

// One level in this process, in `dataDir` or in a temporary folder. `kept` tells whether what the play
// saved was kept. With `audioOut`, everything it played is mixed into that file; `written` tells whether
// the file was written.
LevelRunResult PlayHere(int32_t level, const SimulatePlan& plan, bool& kept, bool& written) {
    LevelRunResult result;
    // Cleared up front, so a play that stops before its recording is saved counts as not written.
    written = false;
    // The play itself runs inside the function passed here and leaves its outcome in `result`. The
    // text that comes back is empty when all went well.
    const std::string why = PlayHeadless(
        plan.dataDir,
        [&] {
            LevelRunOptions options;
            options.seed = plan.seed;
            options.limitSeconds = plan.limitSeconds;
            options.physicsAhead = plan.physicsAhead;
            options.player.eager = plan.eager;
            options.player.holdRoll = plan.holdRoll;
            rw::OfflineAudioDevice* recorder = nullptr;
            if (!plan.audioOut.empty()) {
                auto device = std::make_unique<rw::OfflineAudioDevice>();
                // A plain pointer is kept because ownership of the device passes to the audio
                // output on the next line.
                recorder = device.get();
                rw::Audio::SetOutput(std::move(device));
                options.afterResultSeconds = AUDIO_AFTER_RESULT_SECONDS;
            }
            options.hints = plan.hints;
            options.scramble = plan.scramble;
            result = RunLevel(level, options);
            if (recorder) {
                // The file must be written before the output is set back to null below, since the
                // recording belongs to the device that is let go there.
                written = rw::WriteWav(plan.audioOut, recorder->recording());
                rw::Audio::SetOutput(nullptr);
            }
        },
        &kept);
    // A reason from PlayHeadless replaces whatever the play had put in `result`.
    return why.empty() ? result : Unreported(level, why);
}

// Runs levels in child processes of this program, at most `plan.jobs` at once: one process plays one level.
std::vector<LevelRunResult> PlayInWorkers(SimulatePlan& plan) {
    // The argument list at place i belongs to level i of the plan, and the outcomes are matched to
    // their levels by that same place.
    std::vector<std::vector<std::string>> arguments;
    for (int32_t level : plan.levels) {
        // A worker is this same command with a single level, which makes it play in its own
        // process and start no further workers. --json gives the parent a report it can parse, and
        // ExactText passes on the limit.
        arguments.push_back({"simulate", "--level", std::to_string(level), "--seed",
                             std::to_string(plan.seed), "--limit", ExactText(plan.limitSeconds), "--json"});
        if (plan.physicsAhead) arguments.back().push_back("--physics-ahead");
        // --file-checked tells the worker that the parent has already checked the whole file, so
        // it checks just its own level.
        if (!plan.file.empty())
            arguments.back().insert(arguments.back().end(), {"--file", plan.file, "--file-checked"});
        if (plan.eager) arguments.back().push_back("--eager");
        if (plan.holdRoll) arguments.back().push_back("--hold-roll");
        if (plan.hints) {
            arguments.back().push_back("--hints");
            // Passed on even when it is 0, which Check accepts together with --hints.
            arguments.back().insert(arguments.back().end(), {"--scramble", std::to_string(plan.scramble)});
        }
    }
    // A worker stops by itself at the game-time limit; this bounds one whose frames stop coming.
    plan.jobs = std::min(AffordableJobs(plan.jobs), static_cast<int>(arguments.size()));
    // The allowance grows with the limit: 1200 seconds of game time gives 60 + 2400 = 2460. The
    // job count was cut to the number of levels just above, and PrintText shows that lower number.
    const std::vector<WorkerOutcome> outcomes =
        RunWorkers(arguments, plan.jobs, 60.0 + 2.0 * plan.limitSeconds, "levels");
    std::vector<LevelRunResult> results;
    for (size_t slot = 0; slot < outcomes.size(); ++slot) {
        const WorkerOutcome& outcome = outcomes[slot];
        try {
            // The output is tried before the way the worker ended is looked at. A worker whose
            // level got stuck exits with 1 but has still printed a full report, and that report is
            // worth more than the exit code.
            const nlohmann::json report = nlohmann::json::parse(outcome.output);
            results.push_back(FromJson(report.at("levels").at(0)));
        } catch (const std::exception&) {
            // Empty or cut-off output makes parse throw, and a missing key makes at() throw, so
            // both end here. The level then gets an entry with the reason, which keeps the results
            // in step with the plan.
            results.push_back(
                Unreported(plan.levels[slot], outcome.timedOut || !outcome.started
                                                  ? "the worker " + outcome.How()
                                                  : "the worker " + outcome.How() + " without a report"));
        }
    }
    return results;
}

void PrintText(const std::vector<LevelRunResult>& results, const SimulatePlan& plan, double wall, bool kept) {
    int won = 0, lost = 0, stuck = 0, stars = 0, offTrack = 0;
    double simulated = 0;
    for (const LevelRunResult& r : results) {
        std::printf("level %d (entry %d): ", r.level, r.entry);
        if (r.ended()) {
            std::printf("%s, %d star%s, %d of %d balls collected, %d off the track, %.1f s in %.2f s",
                        ResultName(r), r.stars, r.stars == 1 ? "" : "s", r.collected, r.required, r.lost,
                        r.simSeconds, r.wallSeconds);
            // The speed is left out when no wall time was measured, which avoids dividing by zero.
            // 60 seconds played in 2 print as 30x.
            if (r.wallSeconds > 0) std::printf(" (%.0fx)", r.simSeconds / r.wallSeconds);
            if (!kept) std::printf("; the progress was not kept");
            if (r.hints >= 0) std::printf(", %d hint%s", r.hints, r.hints == 1 ? "" : "s");
            std::printf("\n");
        } else {
            std::printf("stuck after %.1f s: %s\n", r.simSeconds, r.failure.c_str());
        }
        // The comparisons add 0 or 1. Stars, lost balls and seconds are added for stuck levels as
        // well, so the totals cover what was played and not just the levels that ended.
        won += r.won();
        lost += r.phase == AutoPlayer::Phase::LOST;
        stuck += !r.ended();
        stars += r.stars;
        offTrack += r.lost;
        simulated += r.simSeconds;
    }
    // The simulated seconds are a sum over all levels, while the other time is the span of the
    // whole command, so with several jobs the two do not compare level by level.
    std::printf(
        "%zu level%s, seed %u: %d won, %d lost, %d stuck; %d stars; %d ball%s off the track; %.1f s "
        "simulated in %.2f s (%d job%s)\n",
        results.size(), results.size() == 1 ? "" : "s", plan.seed, won, lost, stuck, stars, offTrack,
        offTrack == 1 ? "" : "s", simulated, wall, plan.jobs, plan.jobs == 1 ? "" : "s");
}

// The monkey's request over the checked plan, or one line on stderr and none.
std::optional<MonkeyRequest> CheckMonkey(const SimulateArgs& args, const SimulatePlan& plan) {
    MonkeyRequest request;
    // Check has already accepted the value by now; the option is refused here because a monkey run
    // has no use for it.
    if (!args.limit.empty()) {
        std::cerr << "rollway: --limit goes with autoplay; the monkey's runs end after their events\n";
        return std::nullopt;
    }
    request.events = MONKEY_DEFAULT_EVENTS;
    if (!args.events.empty()) {
        const std::optional<int64_t> events = WholeNumber<int64_t>(args.events);
        // The upper bound fits an int, so the cast below keeps the value.
        if (!events || *events < 1 || *events > 10'000'000) {
            std::cerr << "rollway: --events wants a number of events from 1 to 10000000, not '" << args.events
                      << "'\n";
            return std::nullopt;
        }
        request.events = static_cast<int>(*events);
    }
    request.seeds = MONKEY_DEFAULT_SEEDS;
    if (!args.seeds.empty()) {
        const std::optional<int64_t> seeds = WholeNumber<int64_t>(args.seeds);
        if (!seeds || *seeds < 1 || *seeds > 100'000) {
            std::cerr << "rollway: --seeds wants a number of seeds from 1 to 100000, not '" << args.seeds
                      << "'\n";
            return std::nullopt;
        }
        request.seeds = static_cast<uint32_t>(*seeds);
    }
    // The runs use the seeds from `seed` to `seed` + `seeds` - 1, added up in 64 bits so that the
    // sum cannot wrap. Seed 4294967295 with one run just fits; with two runs it is refused.
    if (static_cast<uint64_t>(plan.seed) + request.seeds - 1 > UINT32_MAX) {
        std::cerr << "rollway: --seeds " << request.seeds << " from seed " << plan.seed
                  << " goes past seed 4294967295\n";
        return std::nullopt;
    }
    // Check has made sure of a single level for a given folder. The monkey also multiplies runs by
    // seeds, so that count has to be one too.
    if (!plan.dataDir.empty() && request.seeds != 1) {
        std::cerr
            << "rollway: --data-dir goes with one --level N and --seeds 1; other runs play in folders of "
               "their own\n";
        return std::nullopt;
    }
    request.levels = plan.levels;
    request.firstSeed = plan.seed;
    request.jobs = plan.jobs;
    request.json = plan.json;
    request.dataDir = plan.dataDir;
    // The worker form holds for exactly one run. With more levels or seeds the flag is dropped and
    // the request is handled as an ordinary one.
    request.worker = args.worker && plan.levels.size() == 1 && request.seeds == 1;
    return request;
}

int RunSimulate(const SimulateArgs& args, const GlobalOptions& global) {
    // Requests that cannot be taken end with 2 before a level is played, which keeps them apart
    // from the 1 of a run that went wrong.
    std::optional<SimulatePlan> plan = Check(args, global);
    if (!plan) return 2;
    if (args.monkey) {
        if (!args.file.empty()) {
            std::cerr << "rollway: --file goes with autoplay, not with --monkey\n";
            return 2;
        }
        const std::optional<MonkeyRequest> request = CheckMonkey(args, *plan);
        // The monkey's own exit code is passed on; a refused request gives 2.
        return request ? RunMonkeySimulate(*request) : 2;
    }
    if (!args.events.empty() || !args.seeds.empty()) {
        std::cerr << "rollway: --events and --seeds go with --monkey\n";
        return 2;
    }
    const auto begin = std::chrono::steady_clock::now();
    // Only a play in a given folder keeps anything; temporary folders go with what was written in them.
    bool kept = true;
    // PlayHere sets this and `kept`. PlayInWorkers touches neither, so after a run of several
    // levels `kept` is still true.
    bool written = false;
    // A single level plays right here, and this is also the branch a worker takes. More than one
    // level goes to child processes, one each.
    const std::vector<LevelRunResult> results =
        plan->levels.size() == 1
            ? std::vector<LevelRunResult>{PlayHere(plan->levels[0], *plan, kept, written)}
            : PlayInWorkers(*plan);
    // A failed recording ends the command before the results are printed.
    if (!plan->audioOut.empty() && !written) {
        std::cerr << "rollway: cannot write the sound to '" << plan->audioOut << "'\n";
        return 1;
    }
    // Covers starting and waiting for the workers too, unlike the time kept with each result.
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    if (plan->json) {
        nlohmann::json levels = nlohmann::json::array();
        for (const LevelRunResult& r : results)
            levels.push_back(ToJson(r));
        nlohmann::json report = {{"levels", levels}, {"seed", plan->seed}, {"wallSeconds", wall}};
        // Reported for a given folder only, since a temporary one keeps nothing to speak of.
        if (!plan->dataDir.empty()) report["progressKept"] = kept;
        std::cout << report.dump(2) << '\n';
    } else {
        PrintText(results, *plan, wall, kept);
    }
    // The exit code asks whether the levels came to an end and the progress was kept, not whether
    // they were won. One stuck or unreported level is enough for a 1.
    const bool allEnded =
        std::all_of(results.begin(), results.end(), [](const LevelRunResult& r) { return r.ended(); });
    return allEnded && kept ? 0 : 1;
}

}  // namespace

void AddSimulateCommand(CLI::App& app, const GlobalOptions& options, int& exitCode) {
    // Shared with the callback, because the parser fills these fields after this function has
    // returned.
    auto args = std::make_shared<SimulateArgs>();
    CLI::App* cmd = app.add_subcommand(
        "simulate",
        "Autoplay saved levels headless with real physics, or play them with random input (--monkey)");
    // A list option would otherwise go on taking the words after it. With extra arguments off,
    // each --level takes one value, and several levels need the option repeated.
    cmd->add_option("--level", args->levels, "Saved level number to play, 1 to 2147483647 (may be repeated)")
        ->option_text("N")
        ->allow_extra_args(false);
    cmd->add_flag("--all", args->all,
                  "Play levels 1 to 13, one per catalogue entry, or every level of --file (the default)");
    cmd->add_option("--file", args->file,
                    "Play the levels of this level file (--level K: its K-th level) instead of the catalogue")
        ->option_text("FILE");
    cmd->add_option("--seed", args->seed, "Seed of the random generator (default 1)")->option_text("S");
    cmd->add_option("--jobs", args->jobs,
                    "Levels (with --monkey: runs) played at once, each in a process of its own (default 1)")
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
    cmd->add_flag("--monkey", args->monkey,
                  "Instead of autoplay: random presses, drags, taps, swipes, button clicks, focus losses and "
                  "stalled frames in every state, checking after every frame that the game state only moves "
                  "as the game allows and that no level gets stuck; a run per level and seed, each in a "
                  "process of its own (exit 1 when any run is not clean)");
    // The default in the help text is built from the constant that CheckMonkey uses, so the two
    // cannot drift apart; --seeds does the same.
    cmd->add_option("--events", args->events,
                    "With --monkey: events per run, 1 to 10000000 (default " +
                        std::to_string(MONKEY_DEFAULT_EVENTS) + ")")
        ->option_text("N");
    cmd->add_option("--seeds", args->seeds,
                    "With --monkey: runs per level, with seeds from --seed on (default " +
                        std::to_string(MONKEY_DEFAULT_SEEDS) + ")")
        ->option_text("K");
    cmd->add_flag("--physics-ahead", args->physicsAhead,
                  "Begin each frame's first physics step at the end of the frame before, on a thread of its "
                  "own, as the browser's threaded build does (the results must not change)");
    // A worker of a level file's plays: the other levels were checked by the parent.
    cmd->add_flag("--file-checked", args->fileChecked)->group("");
    cmd->add_flag("--eager", args->eager,
                  "Play as a quick player: each slide on the first frame the board takes it, while tiles, "
                  "the camera and the glass may still be moving");
    cmd->add_flag("--hold-roll", args->holdRoll,
                  "Hold a finger down while the balls roll, which plays the roll faster (the counts must "
                  "not change)");
    cmd->add_option("--audio-out", args->audioOut,
                    "With one --level: write everything the game plays (effects and music, mixed as a "
                    "player hears them) to this file, 48 kHz stereo 16-bit WAV, the result screen's "
                    "sounds included")
        ->option_text("FILE.wav");
    cmd->add_flag("--hints", args->hints,
                  "Play by asking the game's hint for every slide, from the board as it stands, instead of "
                  "the solver's plan");
    cmd->add_option("--scramble", args->scramble,
                    "With --hints: first make K random slides on each step, none completing its track "
                    "(default 0)")
        ->option_text("K");
    // A monkey worker: the one run here, reported with its details.
    cmd->add_flag("--worker", args->worker)->group("");
    // `args` is captured by value, as a shared pointer, and the other two by reference, so
    // `options` and `exitCode` must still exist when the command line is parsed.
    cmd->callback([args, &options, &exitCode] { exitCode = RunSimulate(*args, options); });
}

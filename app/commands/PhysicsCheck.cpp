/*
 * Judges levels by playing them in worker processes. The levels are written to one file that all
 * the workers of a call read, each worker plays one level with one seed, and its JSON report is
 * turned into a verdict. Outcomes come back as a flat list, level by level and seed by seed within
 * a level.
 */
#include "app/commands/PhysicsCheck.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/commands/LevelRunJson.h"
#include "app/commands/WorkerPool.h"
#include "autoplay/PlayVerdict.h"
#include "levels/LevelFile.h"

std::vector<std::string> CheckUnderPhysics(const std::vector<DataLevel>& levels,
                                           const std::vector<int32_t>& balls,
                                           const std::vector<uint32_t>& seeds, int jobs,
                                           const std::string& folder) {
    std::vector<std::string> verdicts(levels.size());
    if (levels.empty()) return verdicts;
    // Kept across calls, so later calls in this process write check-2.txt, check-3.txt and so on
    // instead of overwriting an earlier file.
    static int files = 0;
    const std::string file =
        (std::filesystem::path(folder) / ("check-" + std::to_string(++files) + ".txt")).string();
    // The unnamed stream is closed at the end of this statement, so the text is on file before a
    // worker opens it.
    std::ofstream(file, std::ios::binary) << LevelFile::Format(levels);
    std::vector<std::vector<std::string>> arguments;
    for (size_t i = 0; i < levels.size(); ++i) {
        for (uint32_t seed : seeds)
            arguments.push_back({"simulate", "--file", file, "--file-checked", "--level",
                                 std::to_string(i + 1), "--seed", std::to_string(seed), "--limit", "300",
                                 "--json"});
    }
    // A play stops by itself after 300 s of game time (the longest plays take about a minute); this bounds
    // one whose frames stop coming.
    const std::vector<WorkerOutcome> outcomes = RunWorkers(arguments, jobs, 660.0, "plays");
    for (size_t i = 0; i < levels.size(); ++i) {
        // Stops at the first seed with a verdict; the remaining plays have already run but are not
        // read.
        for (size_t s = 0; s < seeds.size() && verdicts[i].empty(); ++s) {
            // With 3 seeds, the level at index 1 and the seed at index 2 give outcome 1 * 3 + 2 =
            // 5.
            const WorkerOutcome& outcome = outcomes[i * seeds.size() + s];
            LevelRunResult play;
            try {
                play = FromJson(nlohmann::json::parse(outcome.output).at("levels").at(0));
            } catch (const std::exception&) {
                verdicts[i] = "the play's worker " + outcome.How();
                continue;
            }
            verdicts[i] = PlayVerdict(play, balls[i]);
        }
    }
    return verdicts;
}

/*
 * Reads a level file into a pack, rates its levels and hands the pack to the game only when all
 * the checked levels hold up. Reading faults stop the work before any rating, while rating faults
 * are gathered over all the levels asked for. Faults go to stderr in the same described form, and
 * callers learn of them through a null pointer or a false result.
 */
#include "app/commands/LevelFileOption.h"

#include <iostream>

#include "levels/LevelFile.h"
#include "levels/LevelHandlers.h"

std::shared_ptr<const LevelPack> ReadLevelFileOrSay(const std::string& path) {
    LevelFile::Reading reading = LevelFile::ReadFile(path);
    for (const LevelFile::Error& error : reading.errors)
        std::cerr << "rollway: " << LevelFile::Describe(path, error) << '\n';
    if (!reading.ok()) return nullptr;
    return std::make_shared<const LevelPack>(std::move(reading.pack));
}

std::vector<LevelRating> RateOrSay(const LevelPack& pack, const std::vector<int>& levels,
                                   const SolverOptions& options, bool& ok) {
    std::vector<LevelRating> ratings;
    for (int number : levels) {
        // Level numbers start at 1, the pack's indexes at 0: level 1 is index 0.
        const DataLevel level = pack.Build(number - 1);
        ratings.push_back(RateLevel(level, options));
        const LevelRating& rating = ratings.back();
        const LevelPack::Entry& entry = pack.entry(number - 1);
        // Column 0 stays unless the fault is about the required balls, which have a column of
        // their own.
        LevelFile::Error error{entry.line, 0, number, {}};
        // Tested before the stars, because the best result of a search that stopped early is not
        // final.
        if (!rating.proven) {
            error.message = "not proven: the solver's search stopped at its bound before it was sure";
        } else if (rating.bestStars == 0) {
            error.column = entry.requiredColumn;
            error.message = "no track brings the " + std::to_string(level.countBallsRequired) +
                            " balls required (the best brings " + std::to_string(rating.bestBalls) + ")";
        } else {
            continue;
        }
        std::cerr << "rollway: " << LevelFile::Describe(pack.name(), error) << '\n';
        // `ok` is never set to true here, so the caller must start it as true. The loop goes on,
        // and the rating is returned even for a level at fault.
        ok = false;
    }
    return ratings;
}

bool PlayLevelFile(const std::string& path, const std::vector<int>& levels) {
    std::shared_ptr<const LevelPack> pack = ReadLevelFileOrSay(path);
    // A null pack ends the expression, so nothing is checked or installed.
    return pack && PlayCheckedPack(std::move(pack), levels);
}

bool PlayCheckedPack(std::shared_ptr<const LevelPack> pack, const std::vector<int>& levels) {
    std::vector<int> checked = levels;
    if (checked.empty()) {
        for (int number = 1; number <= pack->size(); ++number)
            checked.push_back(number);
    }
    bool ok = true;
    RateOrSay(*pack, checked, SolverOptions{}, ok);
    // The pack is moved away only after the last use of it here. When a level fails, the call is
    // skipped and the game's levels stay as they were.
    if (ok) LevelHandlers::UsePack(std::move(pack));
    return ok;
}

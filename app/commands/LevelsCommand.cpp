// `rollway levels`: the level catalogue (or a level file's levels), what the solver finds for each and how
// hard each is.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/commands/Command.h"
#include "app/commands/LevelFileOption.h"
#include "levels/LevelCatalogue.h"
#include "levels/LevelNotation.h"
#include "solve/LevelRating.h"
#include "solve/LevelSolver.h"
#include "solve/SlideText.h"

namespace {

// More layouts than this would not fit in memory.
constexpr size_t MAX_STATE_LIMIT = 1'000'000'000;

// What the command line fills in. `show` at -1 means that no grids were asked for, and an empty
// `file` means the catalogue.
struct LevelsArgs {
    bool json = false;
    int show = -1;
    // Taken from SolverOptions, so the command's default follows the solver's own.
    size_t stateLimit = SolverOptions{}.stateLimit;
    std::string file;
};

// The levels to look at: the catalogue's entries (numbered from 0) or a file's levels (from 1).
struct LevelList {
    std::vector<DataLevel> levels;
    std::shared_ptr<const LevelPack> pack;  // none: the catalogue

    // Index 0 is entry 0 of the catalogue but level 1 of a file.
    int Number(size_t i) const { return pack ? static_cast<int>(i) + 1 : static_cast<int>(i); }
};

// What the solver and the rating found for every level; `ok` is false when a file's level is not proven
// or cannot bring its required balls (said on stderr).
struct Solved {
    // answers[i] and ratings[i] both belong to levels[i] of the list; the printers rely on this
    // shared order.
    std::vector<LevelAnswer> answers;
    std::vector<LevelRating> ratings;
    bool ok = true;
};

// Solves every level, then rates every level, both under the same state limit. A file's levels are
// rated through RateOrSay, which reports faults and can clear `ok`; for the catalogue `ok` stays
// true.
Solved SolveAll(const LevelList& list, const LevelsArgs& args) {
    SolverOptions options;
    options.stateLimit = args.stateLimit;
    Solved solved;
    for (const DataLevel& level : list.levels)
        solved.answers.push_back(SolveLevel(level, options));
    if (list.pack) {
        std::vector<int> numbers;
        for (int number = 1; number <= list.pack->size(); ++number)
            numbers.push_back(number);
        // The numbers run from 1 to the pack's size in order, so the ratings line up with the
        // levels.
        solved.ratings = RateOrSay(*list.pack, numbers, options, solved.ok);
    } else {
        for (const DataLevel& level : list.levels)
            solved.ratings.push_back(RateLevel(level, options));
    }
    return solved;
}

// -1 (none) as JSON null.
nlohmann::json CountOrNull(int count) {
    // 0 stays a number: it means that no slide is needed, which is not the same as having no
    // track.
    return count < 0 ? nlohmann::json(nullptr) : nlohmann::json(count);
}

// The two slide counts may be null; the other figures are written as they are, even when `proven`
// is false, so a reader of the JSON should look at `proven` first.
nlohmann::json RatingJson(const LevelRating& rating) {
    return {{"proven", rating.proven},
            {"slidesToThreeStars", CountOrNull(rating.slidesToThreeStars)},
            {"slidesToComplete", CountOrNull(rating.slidesToComplete)},
            {"decoys", rating.decoys},
            {"quickestStars", rating.quickestStars},
            {"difficulty", rating.difficulty},
            {"band", DifficultyBand(rating.difficulty)}};
}

// "none" is a track that goes through no doors; the table prints "-" when there is no track at
// all.
std::string DoorsText(const std::vector<DoorSpec>& doors) {
    if (doors.empty()) return "none";
    std::string text;
    for (const DoorSpec& door : doors) {
        if (!text.empty()) text += ' ';
        text += DoorLabel(door);
    }
    return text;
}

// A solution's slides as [tile index, direction] pairs, in playing order; null without a solution.
nlohmann::json MovesJson(const std::optional<StepSolution>& solution) {
    // A solution without slides gives an empty array, so null is left to mean that there is no
    // solution.
    if (!solution) return nullptr;
    nlohmann::json moves = nlohmann::json::array();
    for (const Slide& slide : solution->slides)
        moves.push_back({slide.index, DirectionName(slide.direction)});
    return moves;
}

// NOT_PROVEN leaves the switch and becomes "?". With no default label, a compiler that checks
// switches over enums can point out a new Verdict not handled here.
const char* VerdictText(Verdict verdict) {
    switch (verdict) {
        case Verdict::YES:
            return "yes";
        case Verdict::NO:
            return "no";
        case Verdict::NOT_PROVEN:
            break;
    }
    return "?";
}

// One line of the table, without trailing spaces.
// The widths of the columns of the two tables; negative: left-aligned.
const std::vector<int> kStepWidths = {5, -7, 5, 8, 4, 4, -8, 6, -14, 5, 6, 5, 5};
// One width for each cell of the rating rows; a column added there needs a width here.
const std::vector<int> kRatingWidths = {5, -8, 7, 6, 6, 5, 10};

// Pads each cell to its column and joins them with two spaces. A width of 5 turns "12" into three
// spaces and "12"; a width of -7 turns "abc" into "abc" and four spaces. A cell longer than its
// width is printed whole and pushes the rest of the row to the right. `kWidths` needs at least as
// many entries as there are cells.
void PrintRow(const std::vector<std::string>& cells, const std::vector<int>& kWidths = kStepWidths) {
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) {
        const int width = kWidths[i] < 0 ? -kWidths[i] : kWidths[i];
        std::string cell = cells[i];
        // The comparison has to come before the subtraction: for a cell wider than its column the
        // unsigned difference would wrap to a huge padding.
        const std::string pad(cell.size() < static_cast<size_t>(width) ? width - cell.size() : 0, ' ');
        if (i > 0) line += "  ";
        line += kWidths[i] < 0 ? cell + pad : pad + cell;
    }
    // Left-aligned or empty last cells would otherwise leave spaces at the end of the line.
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    std::printf("%s\n", line.c_str());
}

// Solves everything first, then prints one table of steps and one of ratings. Both are printed
// even when a file's level failed its check; the exit code 2 tells of that.
int PrintTable(const LevelList& list, const LevelsArgs& args) {
    const auto begin = std::chrono::steady_clock::now();
    const Solved solved = SolveAll(list, args);
    const std::vector<LevelAnswer>& answers = solved.answers;
    // Taken before any printing, so the time shown at the end covers solving and rating alone.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

    PrintRow({list.pack ? "Level" : "Entry", "Theme", "Start", "Required", "Step", "Rows", "Solvable",
              "Fewest", "Best doors", "Balls", "Slides", "Level", "Stars"});
    bool anyUnproven = false;
    for (size_t index = 0; index < list.levels.size(); ++index) {
        const LevelAnswer& answer = answers[index];
        const DataLevel& level = list.levels[index];
        // One row for each step. The level's own figures stand on its first row and its totals on
        // its last, so a level with a single step has both on one row.
        for (size_t s = 0; s < answer.steps.size(); ++s) {
            const StepAnswer& step = answer.steps[s];
            // Thirteen cells, as in the heading and in kStepWidths; those not set below stay
            // blank.
            std::vector<std::string> row(13);
            if (s == 0) {
                row[0] = std::to_string(list.Number(index));
                row[1] = ThemeTypeName(level.currentTheme);
                row[2] = std::to_string(answer.startBalls);
                row[3] = std::to_string(answer.requiredBalls);
            }
            row[4] = std::to_string(s + 1);
            // The tiles fill whole rows, so 24 tiles over 4 columns make 6 rows.
            row[5] = std::to_string(level.tilesSteps[s].size() / level.countColumn);
            row[6] = VerdictText(step.solvable);
            row[7] = step.fewest ? std::to_string(step.fewest->slides.size()) : "-";
            row[8] = step.best ? DoorsText(step.best->doors) : "-";
            // The star marks balls that are a lower bound, because the search ended before it
            // could rule out a better track.
            row[9] = step.best ? std::to_string(step.best->balls) + (step.bestProven ? "" : "*") : "-";
            row[10] = step.best ? std::to_string(step.best->slides.size()) : "-";
            if (s + 1 == answer.steps.size()) {
                row[11] = std::to_string(answer.bestBalls) + (answer.proven ? "" : "*");
                row[12] = std::to_string(answer.stars);
            }
            // Remembers whether any step's best is unproven, so that the note on the star is
            // printed only when it is needed.
            anyUnproven = anyUnproven || !step.bestProven;
            PrintRow(row);
        }
    }
    std::printf(
        "\nFewest: the fewest slides that complete the track. Best: the track that passes on the most balls\n"
        "(the fewest slides on a tie): its doors, its balls and its slides. Level: the balls the best "
        "tracks\n"
        "bring to the collector, and the stars they light.\n");
    if (anyUnproven)
        std::printf("*: at least; a search stopped at its state limit before ruling out more.\n");

    std::printf("\n");
    PrintRow({list.pack ? "Level" : "Entry", "Rating", "3 stars", "Fewest", "Decoys", "Quick", "Difficulty"},
             kRatingWidths);
    for (size_t index = 0; index < list.levels.size(); ++index) {
        const LevelRating& r = solved.ratings[index];
        // A negative count means that no such track was found.
        auto count = [](int n) { return n < 0 ? std::string("-") : std::to_string(n); };
        // An unproven rating gets no band, but its figures are still shown.
        PrintRow({std::to_string(list.Number(index)), r.proven ? DifficultyBand(r.difficulty) : "unproven",
                  count(r.slidesToThreeStars), count(r.slidesToComplete), std::to_string(r.decoys),
                  std::to_string(r.quickestStars), std::to_string(r.difficulty)},
                 kRatingWidths);
    }
    // The limits of the bands are printed from the constants, so this text follows them when they
    // change.
    std::printf(
        "\n3 stars: the fewest slides to a track that lights three stars. Fewest: to any complete track.\n"
        "Decoys: complete tracks that lose or light fewer stars than the best. Quick: the stars of the\n"
        "quickest track. Difficulty: 3-star slides + 2 x decoys (at most 10 counted); easy up to %d,\n"
        "medium up to %d, hard above.\n",
        EASY_MAX, MEDIUM_MAX);
    std::printf("Solved in %.2f s.\n", seconds);
    return solved.ok ? 0 : 2;
}

// Builds one array with an object for each level, in list order, and prints it in one go. A failed
// check of a file's level does not hold the output back; it turns the exit code to 2.
int PrintJson(const LevelList& list, const LevelsArgs& args) {
    const Solved solved = SolveAll(list, args);
    nlohmann::json entries = nlohmann::json::array();
    for (size_t index = 0; index < list.levels.size(); ++index) {
        const LevelAnswer& answer = solved.answers[index];
        const DataLevel& level = list.levels[index];
        nlohmann::json steps = nlohmann::json::array();
        for (size_t s = 0; s < answer.steps.size(); ++s) {
            const StepAnswer& step = answer.steps[s];
            nlohmann::json object;
            object["rows"] = level.tilesSteps[s].size() / level.countColumn;
            // Three answers in one field: true, false, or null when the search could not settle
            // it.
            object["solvable"] = step.solvable == Verdict::NOT_PROVEN
                                     ? nlohmann::json(nullptr)
                                     : nlohmann::json(step.solvable == Verdict::YES);
            object["fewestSlides"] =
                step.fewest ? nlohmann::json(step.fewest->slides.size()) : nlohmann::json(nullptr);
            // Null when the step has no best track, an empty array when that track passes no
            // doors.
            nlohmann::json doors = nullptr;
            if (step.best) {
                doors = nlohmann::json::array();
                for (const DoorSpec& door : step.best->doors)
                    doors.push_back(DoorLabel(door));
            }
            object["bestDoors"] = doors;
            // Without a track the balls are 0, while the slides below are null.
            object["bestBalls"] = step.best ? step.best->balls : 0;
            object["bestSlides"] =
                step.best ? nlohmann::json(step.best->slides.size()) : nlohmann::json(nullptr);
            object["proven"] = step.bestProven;
            // The slides themselves, to go with the counts above: an object with 5 in fewestSlides
            // has 5 pairs here.
            object["fewestMoves"] = MovesJson(step.fewest);
            object["bestMoves"] = MovesJson(step.best);
            steps.push_back(object);
        }
        // `index` counts from 0 for the catalogue and for files alike. `level` and `line` are
        // added for a file only, so that an entry can be found in its text.
        nlohmann::json entry = {{"index", index}};
        if (list.pack) {
            entry["level"] = list.Number(index);
            entry["line"] = list.pack->entry(static_cast<int>(index)).line;
        }
        // Merges these fields into the entry and keeps the ones set above.
        entry.update(nlohmann::json{{"theme", ThemeTypeName(level.currentTheme)},
                                    {"startBalls", answer.startBalls},
                                    {"requiredBalls", answer.requiredBalls},
                                    {"steps", steps},
                                    {"bestBalls", answer.bestBalls},
                                    {"stars", answer.stars},
                                    {"proven", answer.proven},
                                    {"rating", RatingJson(solved.ratings[index])}});
        entries.push_back(entry);
    }
    std::cout << entries.dump(2) << '\n';
    return solved.ok ? 0 : 2;
}

// The grids of one entry, step beside step, in the notation the catalogue is written in.
int PrintGrids(int index) {
    const DataLevel level = LevelCatalogue::Build(index);
    // The catalogue repeats after its last entry, so an entry serves every COUNT-th saved level:
    // with 13 entries, entry 2 is saved levels 3, 16 and 29.
    std::printf("Entry %d (saved levels %d, %d, %d, ...): %s, %d start balls, %d required\n\n", index,
                index + 1, index + 1 + LevelCatalogue::COUNT, index + 1 + 2 * LevelCatalogue::COUNT,
                ThemeTypeName(level.currentTheme).c_str(), level.countStartBalls, level.countBallsRequired);
    // One list of text rows for each step. Steps may differ in height, and `rows` ends as the
    // tallest.
    std::vector<std::vector<std::string>> grids;
    size_t rows = 0;
    for (const TileList& step : level.tilesSteps) {
        grids.push_back(FormatStep(step, level.countColumn));
        rows = std::max(rows, grids.back().size());
    }
    std::vector<size_t> widths;
    for (size_t s = 0; s < grids.size(); ++s) {
        // A column is at least as wide as its heading, so "Step 1" needs 6 characters even over
        // narrower rows.
        size_t width = std::string("Step ").size() + std::to_string(s + 1).size();
        for (const std::string& row : grids[s])
            width = std::max(width, row.size());
        widths.push_back(width);
    }
    // Prints one line across all steps: `head` in the first 5 characters, then the text that
    // `cell` returns for each step. `cell` is `auto` because the heading and the rows pass
    // different lambdas.
    auto line = [&](const std::string& head, auto cell) {
        std::string text = head;
        text.resize(5, ' ');
        for (size_t s = 0; s < grids.size(); ++s) {
            std::string c = cell(s);
            // Three spaces separate the columns: a width of 6 is filled up to 9. The last column
            // needs no filling.
            if (s + 1 < grids.size()) c.resize(widths[s] + 3, ' ');
            text += c;
        }
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        std::printf("%s\n", text.c_str());
    };
    line("Row", [](size_t s) { return "Step " + std::to_string(s + 1); });
    // A step with fewer rows gives empty text for the missing ones, and their padding keeps the
    // later steps in their columns.
    for (size_t r = 0; r < rows; ++r)
        line(std::to_string(r), [&](size_t s) { return r < grids[s].size() ? grids[s][r] : std::string(); });
    return 0;
}

}  // namespace

void AddLevelsCommand(CLI::App& app, const GlobalOptions& /*options*/, int& exitCode) {
    auto args = std::make_shared<LevelsArgs>();
    CLI::App* levels = app.add_subcommand("levels", "The level catalogue and what the solver finds");
    // The option is kept in a variable because --show has to name it as one it excludes.
    CLI::Option* json =
        levels->add_flag("--json", args->json,
                         "Print the figures as JSON, each step's slides as [tile index, direction] pairs");
    levels->add_option("--show", args->show, "Print the grids of catalogue entry N (0 to 12) instead")
        ->option_text("N")
        ->check(CLI::Range(0, LevelCatalogue::COUNT - 1))
        ->excludes(json);
    levels
        ->add_option("--state-limit", args->stateLimit,
                     "Layouts one search may store before it answers \"not proven\"")
        ->capture_default_str()
        ->check(CLI::Range(size_t{1}, MAX_STATE_LIMIT));
    levels->add_option("--file", args->file, "Check, solve and rate the levels of this level file instead")
        ->option_text("FILE");
    // --show is settled first and returns, so the solver does not run for it. Otherwise the list
    // is filled from the file or the catalogue, and the chosen printer sets the exit code.
    levels->callback([args, &exitCode] {
        if (args->show >= 0) {
            // PrintGrids returns 0, so a code other than 0 can only come from the clash with
            // --file.
            exitCode = args->file.empty() ? PrintGrids(args->show) : 2;
            if (exitCode)
                std::cerr << "rollway: --show prints a catalogue entry; it does not go with --file\n";
            return;
        }
        LevelList list;
        if (!args->file.empty()) {
            list.pack = ReadLevelFileOrSay(args->file);
            // The faults are on stderr already; only the exit code is left to set.
            if (!list.pack) {
                exitCode = 2;
                return;
            }
            // Built in the pack's order, which Number and the ratings count on.
            for (int i = 0; i < list.pack->size(); ++i)
                list.levels.push_back(list.pack->Build(i));
        } else {
            for (int index = 0; index < LevelCatalogue::COUNT; ++index)
                list.levels.push_back(LevelCatalogue::Build(index));
        }
        exitCode = args->json ? PrintJson(list, *args) : PrintTable(list, *args);
    });
}

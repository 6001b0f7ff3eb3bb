// `rollway levels`: the level catalogue and what the solver finds for each entry.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/commands/Command.h"
#include "levels/LevelCatalogue.h"
#include "levels/LevelNotation.h"
#include "solve/LevelSolver.h"
#include "solve/SlideText.h"

namespace {

// More layouts than this would not fit in memory.
constexpr size_t MAX_STATE_LIMIT = 1'000'000'000;

struct LevelsArgs {
    bool json = false;
    int show = -1;
    size_t stateLimit = SolverOptions{}.stateLimit;
};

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
    if (!solution) return nullptr;
    nlohmann::json moves = nlohmann::json::array();
    for (const Slide& slide : solution->slides)
        moves.push_back({slide.index, DirectionName(slide.direction)});
    return moves;
}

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

std::vector<LevelAnswer> SolveCatalogue(const LevelsArgs& args) {
    SolverOptions options;
    options.stateLimit = args.stateLimit;
    std::vector<LevelAnswer> answers;
    for (int index = 0; index < LevelCatalogue::COUNT; ++index)
        answers.push_back(SolveLevel(LevelCatalogue::Build(index), options));
    return answers;
}

// One line of the table, without trailing spaces.
void PrintRow(const std::vector<std::string>& cells) {
    static const int kWidths[] = {5, -7, 5, 8, 4, 4, -8, 6, -14, 5, 6, 5, 5};  // negative: left-aligned
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) {
        const int width = kWidths[i] < 0 ? -kWidths[i] : kWidths[i];
        std::string cell = cells[i];
        const std::string pad(cell.size() < static_cast<size_t>(width) ? width - cell.size() : 0, ' ');
        if (i > 0) line += "  ";
        line += kWidths[i] < 0 ? cell + pad : pad + cell;
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    std::printf("%s\n", line.c_str());
}

int PrintTable(const LevelsArgs& args) {
    const auto begin = std::chrono::steady_clock::now();
    const std::vector<LevelAnswer> answers = SolveCatalogue(args);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

    PrintRow({"Entry", "Theme", "Start", "Required", "Step", "Rows", "Solvable", "Fewest", "Best doors",
              "Balls", "Slides", "Level", "Stars"});
    bool anyUnproven = false;
    for (int index = 0; index < LevelCatalogue::COUNT; ++index) {
        const LevelAnswer& answer = answers[index];
        const DataLevel level = LevelCatalogue::Build(index);
        for (size_t s = 0; s < answer.steps.size(); ++s) {
            const StepAnswer& step = answer.steps[s];
            std::vector<std::string> row(13);
            if (s == 0) {
                row[0] = std::to_string(index);
                row[1] = ThemeTypeName(level.currentTheme);
                row[2] = std::to_string(answer.startBalls);
                row[3] = std::to_string(answer.requiredBalls);
            }
            row[4] = std::to_string(s + 1);
            row[5] = std::to_string(level.tilesSteps[s].size() / level.countColumn);
            row[6] = VerdictText(step.solvable);
            row[7] = step.fewest ? std::to_string(step.fewest->slides.size()) : "-";
            row[8] = step.best ? DoorsText(step.best->doors) : "-";
            row[9] = step.best ? std::to_string(step.best->balls) + (step.bestProven ? "" : "*") : "-";
            row[10] = step.best ? std::to_string(step.best->slides.size()) : "-";
            if (s + 1 == answer.steps.size()) {
                row[11] = std::to_string(answer.bestBalls) + (answer.proven ? "" : "*");
                row[12] = std::to_string(answer.stars);
            }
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
    std::printf("Solved in %.2f s.\n", seconds);
    return 0;
}

int PrintJson(const LevelsArgs& args) {
    const std::vector<LevelAnswer> answers = SolveCatalogue(args);
    nlohmann::json entries = nlohmann::json::array();
    for (int index = 0; index < LevelCatalogue::COUNT; ++index) {
        const LevelAnswer& answer = answers[index];
        const DataLevel level = LevelCatalogue::Build(index);
        nlohmann::json steps = nlohmann::json::array();
        for (size_t s = 0; s < answer.steps.size(); ++s) {
            const StepAnswer& step = answer.steps[s];
            nlohmann::json object;
            object["rows"] = level.tilesSteps[s].size() / level.countColumn;
            object["solvable"] = step.solvable == Verdict::NOT_PROVEN
                                     ? nlohmann::json(nullptr)
                                     : nlohmann::json(step.solvable == Verdict::YES);
            object["fewestSlides"] =
                step.fewest ? nlohmann::json(step.fewest->slides.size()) : nlohmann::json(nullptr);
            nlohmann::json doors = nullptr;
            if (step.best) {
                doors = nlohmann::json::array();
                for (const DoorSpec& door : step.best->doors)
                    doors.push_back(DoorLabel(door));
            }
            object["bestDoors"] = doors;
            object["bestBalls"] = step.best ? step.best->balls : 0;
            object["bestSlides"] =
                step.best ? nlohmann::json(step.best->slides.size()) : nlohmann::json(nullptr);
            object["proven"] = step.bestProven;
            object["fewestMoves"] = MovesJson(step.fewest);
            object["bestMoves"] = MovesJson(step.best);
            steps.push_back(object);
        }
        entries.push_back({{"index", index},
                           {"theme", ThemeTypeName(level.currentTheme)},
                           {"startBalls", answer.startBalls},
                           {"requiredBalls", answer.requiredBalls},
                           {"steps", steps},
                           {"bestBalls", answer.bestBalls},
                           {"stars", answer.stars},
                           {"proven", answer.proven}});
    }
    std::cout << entries.dump(2) << '\n';
    return 0;
}

// The grids of one entry, step beside step, in the notation the catalogue is written in.
int PrintGrids(int index) {
    const DataLevel level = LevelCatalogue::Build(index);
    std::printf("Entry %d (saved levels %d, %d, %d, ...): %s, %d start balls, %d required\n\n", index,
                index + 1, index + 1 + LevelCatalogue::COUNT, index + 1 + 2 * LevelCatalogue::COUNT,
                ThemeTypeName(level.currentTheme).c_str(), level.countStartBalls, level.countBallsRequired);
    std::vector<std::vector<std::string>> grids;
    size_t rows = 0;
    for (const TileList& step : level.tilesSteps) {
        grids.push_back(FormatStep(step, level.countColumn));
        rows = std::max(rows, grids.back().size());
    }
    std::vector<size_t> widths;
    for (size_t s = 0; s < grids.size(); ++s) {
        size_t width = std::string("Step ").size() + std::to_string(s + 1).size();
        for (const std::string& row : grids[s])
            width = std::max(width, row.size());
        widths.push_back(width);
    }
    auto line = [&](const std::string& head, auto cell) {
        std::string text = head;
        text.resize(5, ' ');
        for (size_t s = 0; s < grids.size(); ++s) {
            std::string c = cell(s);
            if (s + 1 < grids.size()) c.resize(widths[s] + 3, ' ');
            text += c;
        }
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        std::printf("%s\n", text.c_str());
    };
    line("Row", [](size_t s) { return "Step " + std::to_string(s + 1); });
    for (size_t r = 0; r < rows; ++r)
        line(std::to_string(r), [&](size_t s) { return r < grids[s].size() ? grids[s][r] : std::string(); });
    return 0;
}

}  // namespace

void AddLevelsCommand(CLI::App& app, const GlobalOptions& /*options*/, int& exitCode) {
    auto args = std::make_shared<LevelsArgs>();
    CLI::App* levels = app.add_subcommand("levels", "The level catalogue and what the solver finds");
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
    levels->callback([args, &exitCode] {
        if (args->show >= 0) {
            exitCode = PrintGrids(args->show);
        } else if (args->json) {
            exitCode = PrintJson(*args);
        } else {
            exitCode = PrintTable(*args);
        }
    });
}

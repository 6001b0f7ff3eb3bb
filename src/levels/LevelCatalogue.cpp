/*
 * Holds the level table as constant text and turns one entry of it into a live level on request.
 * The compiler walks the whole table first, so a row with a bad code or the wrong number of
 * columns stops the build and never reaches a player. At run time Build picks an entry, gathers
 * the rows in use for each step, has ParseStep turn them into tiles and doors, and hands the
 * finished steps to DataLevel. The table itself is never modified, so building one level leaves
 * nothing behind that could affect the next.
 */
#include "levels/LevelCatalogue.h"

#include <array>
#include <string_view>

#include "levels/LevelNotation.h"

namespace {

// These two limits size the arrays below: the tallest step in the table has six rows and no level
// has more than two steps. A seventh row or a third step does not compile until the limit is
// raised.
constexpr int kMaxRows = 6;
constexpr int kMaxSteps = 2;

using StepRows = std::array<const char*, kMaxRows>;  // unused rows stay null

// The table fills these fields by position, so their order matters: CLASSIC, 15, 10 means 15
// starting balls and 10 required. Swapping the two counts here would still compile and would
// exchange them in every level.
struct Entry {
    ThemeType theme;
    int32_t countStartBalls;
    int32_t countBallsRequired;
    std::array<StepRows, kMaxSteps> steps;  // an unused step has no rows
};

// clang-format off
constexpr std::array<Entry, LevelCatalogue::COUNT> kEntries = {{
    {ThemeType::CLASSIC, 15, 10, {{
        {"W IN W W W",
         "F C90 C270 F F",
         "F F E V:x2 F",
         "W W OUT W W"},
    }}},
    {ThemeType::CLASSIC, 9, 100, {{
        {"W W W IN W",
         "F F C0 C180 F",
         "F V:x2 E V:x8 F",
         "W W OUT W W"},
        {"W IN W W W",
         "F E V E E",
         "F V F E F",
         "F C90:x5 C270 F F",
         "W W OUT W W"},
    }}},
    {ThemeType::CLASSIC, 2, 15, {{
        {"W IN W W W",
         "F C90 C270 F E",
         "F V:-5 E E V:x10",
         "F E V F F",
         "W W OUT W W"},
        {"W W W IN W",
         "F V F E V:-25",
         "F E E V:x3 F",
         "F E C0 C180 F",
         "W W OUT W W"},
    }}},
    {ThemeType::MONEY, 5, 60, {{
        {"W W W IN W",
         "E F C0 C180* F",
         "E V:x5 E H F",
         "F C90 C270:x3 F F",
         "W W OUT W W"},
        {"W W W IN W",
         "F F E E V:-60",
         "V F E V:x3 F",
         "F E C0 C180 F",
         "W W OUT W W"},
    }}},
    {ThemeType::MONEY, 10, 150, {{
        {"W W W IN W",
         "F F F V* F",
         "V:x5 E V:-45 E F",
         "F F C0 C180* F",
         "F E V F F",
         "W W OUT W W"},
        {"W IN W W W",
         "F C90*:x2 H:-75 C270 F",
         "F E V E F",
         "F E V:x5 E F",
         "F E C90 C270 V",
         "W W W OUT W"},
    }}},
    {ThemeType::MONEY, 25, 175, {{
        {"W IN W W W",
         "E E C270* F F",
         "C90 F* E V:-22 E",
         "F F V:x7 E F",
         "F F C90 C270* F",
         "W W W OUT W"},
        {"W IN W W W",
         "F C90* C270 F F",
         "F F V V F",
         "F F C180 C180:x4 F",
         "F C0* F E E",
         "W OUT W W W"},
    }}},
    {ThemeType::WOOD, 10, 40, {{
        {"W IN W W W",
         "F V F F E",
         "F C90* E C270* H",
         "F E F E E",
         "F F V:-50 F V:x7",
         "W W W OUT W"},
        {"W W IN W W",
         "E E F V:-15 F",
         "E C0 C180* F E",
         "E F V:x7 F E",
         "W OUT W W W"},
    }}},
    {ThemeType::WOOD, 30, 65, {{
        {"W W IN W W",
         "C0 F C180 F V:x3",
         "E V:-25 E E F",
         "F E E C180* F",
         "F V* F E E",
         "W OUT W W W"},
        {"W IN W W W",
         "F V C90 F E",
         "E V:-150 C270 F E",
         "E V:x3 E F E",
         "W W OUT W W"},
    }}},
    {ThemeType::WOOD, 10, 110, {{
        {"W W W IN W",
         "F F C0 C180 F",
         "V:x5 E E E F",
         "C90 C270 V* E F",
         "E F F F F",
         "W W W OUT W"},
        {"W IN W W W",
         "F* F F* F F",
         "V C90:-45 C270 E F",
         "E E C90:x8 C270 F",
         "F E F V* F",
         "W W W OUT W"},
    }}},
    {ThemeType::POPCORN, 10, 10, {{
        {"W W W W IN",
         "F E E V:-20 E",
         "F F E C0:x12 C180*",
         "E F F E V:-2",
         "E F C0 C180* F",
         "W W OUT W W"},
        {"W IN W W W",
         "F E V:-76 E E",
         "F V*:x10 F E E",
         "F C90 F E F",
         "E F V* C270:x3 V:-75",
         "W W OUT W W"},
    }}},
    {ThemeType::POPCORN, 10, 100, {{
        {"W W IN W W",
         "E V:-20 E F F",
         "F C0:x12 C180* E F*",
         "F C90* C270 F F",
         "E V E E E",
         "W W OUT W W"},
        {"W IN W W W",
         "F V F F F",
         "F V:-60 C90 C270:x3 E",
         "E V*:-50 F E E",
         "V E C90 E C270",
         "W OUT W OUT W"},
    }}},
    {ThemeType::POPCORN, 30, 120, {{
        {"W W IN W W",
         "E F C180 C270 F",
         "V:x4 E F E V:-15",
         "C0 E F C180* F",
         "E V* F F E",
         "W OUT W W W"},
        {"W IN W W W",
         "V:x5 V F F E",
         "E C90 C270 F F",
         "F F E V:-150 F",
         "W W OUT W W"},
    }}},
    {ThemeType::MONEY, 10, 110, {{
        {"W W W IN W",
         "E F F E F",
         "C0 C270 E V:x5 F",
         "C90 C180 V* F F",
         "E F F F E",
         "W W W OUT W"},
        {"W IN W W W",
         "F* F F* F C270",
         "C90:-50 F C270 F F",
         "F F E E V",
         "E E F V* C90:x8",
         "W W W OUT W"},
    }}},
}};
// clang-format on

// Every row of every step holds exactly one valid code per column.
constexpr bool CatalogueIsWellFormed() {
    // Runs entirely in the compiler, which is why the rows are plain character pointers and the
    // parser is constexpr.
    for (const Entry& entry : kEntries) {
        for (const StepRows& step : entry.steps) {
            for (const char* row : step) {
                // Null rows are skipped, since shorter steps and absent second steps leave them.
                // An entry with no rows at all therefore passes too, which is what raising COUNT
                // without adding a level would produce.
                if (row && !IsWellFormedRow(row, LevelCatalogue::COLUMNS)) return false;
            }
        }
    }
    return true;
}
// Build relies on this check: a misspelt code such as C45, or a row of four codes, fails here with
// the message below.
static_assert(CatalogueIsWellFormed(), "a catalogue row is not five codes of the grid notation");

}  // namespace

namespace LevelCatalogue {

// Play lowers the value of a subtraction door in place, so each call must parse new tiles and
// doors; a level kept and handed out twice would start with its doors already worn down.
DataLevel Build(int index) {
    // The bounds are tested before the lookup because the array's index operator does not check
    // them.
    if (index < 0 || index >= COUNT) index = 0;
    const Entry& entry = kEntries[index];
    std::vector<TileList> steps;
    for (const StepRows& rows : entry.steps) {
        // Collects the rows in use from top to bottom, which makes a tile's place in the list row
        // * 5 + column. In entry 0 the V:x2 door is in row 2, column 3, so it becomes tile 13 of
        // 20.
        std::vector<std::string_view> used;
        for (const char* row : rows) {
            if (row) used.push_back(row);
        }
        // Without this skip, a level with one board, such as entry 0, would get a second step that
        // holds no tiles.
        if (used.empty()) continue;
        // The static_assert above guarantees that every code parses.
        steps.push_back(ParseStep(used).value_or(TileList{}));
    }
    return DataLevel(entry.theme, COLUMNS, entry.countStartBalls, entry.countBallsRequired, std::move(steps));
}

}  // namespace LevelCatalogue

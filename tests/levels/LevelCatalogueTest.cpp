/*
 * Pins the built-in levels to a written-out table and checks how a saved level number picks one of
 * them. Each table entry is compared with a freshly built DataLevel twice: as notation text
 * through FormatStep, then from the tile and door records themselves. Further tests cover how
 * level numbers wrap over the thirteen entries, that two results built from one entry share
 * nothing, and the call without arguments, which reads the stored CurrentLevel. Table indexes
 * count from 0 and level numbers from 1, so entry 4 is level 5.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/device/Device.h"
#include "engine/device/MemoryKeyValueStore.h"
#include "levels/LevelCatalogue.h"
#include "levels/LevelHandlers.h"
#include "levels/LevelNotation.h"
#include "services/storage/PreferenceService.h"

namespace {

// Cells are numbered row by row, five to a row, so a cell's index is row * 5 + column. In entry 0
// the OUT stands in row 3, column 2, which gives exit 17. Entry and exits are given apart from the
// rows so that the tiles' flags can be checked without the notation. A step has one entry but may
// have several exits: the second step of entry 10 has 26 and 28.
struct ExpectedStep {
    std::vector<std::string> rows;   // the grid, cell by cell
    std::vector<std::string> doors;  // the doors in reading order, as the level overview lists them
    int entry;
    std::vector<int> exits;
};

// The steps stand in the order of DataLevel::tilesSteps, and index is one less than the level
// number that selects the entry.
struct ExpectedEntry {
    int index;
    ThemeType theme;
    int32_t startBalls;
    int32_t requiredBalls;
    std::vector<ExpectedStep> steps;
};

// clang-format off
const std::vector<ExpectedEntry> kExpected = {
{0, ThemeType::CLASSIC, 15, 10, {{{"W IN W W W", "F C90 C270 F F", "F F E V:x2 F", "W W OUT W W"}, {"x2"}, 1, {17}}}},
{1, ThemeType::CLASSIC, 9, 100, {{{"W W W IN W", "F F C0 C180 F", "F V:x2 E V:x8 F", "W W OUT W W"}, {"x2", "x8"}, 3, {17}}, {{"W IN W W W", "F E V E E", "F V F E F", "F C90:x5 C270 F F", "W W OUT W W"}, {"x5"}, 1, {22}}}},
{2, ThemeType::CLASSIC, 2, 15, {{{"W IN W W W", "F C90 C270 F E", "F V:-5 E E V:x10", "F E V F F", "W W OUT W W"}, {"-5", "x10"}, 1, {22}}, {{"W W W IN W", "F V F E V:-25", "F E E V:x3 F", "F E C0 C180 F", "W W OUT W W"}, {"-25", "x3"}, 3, {22}}}},
{3, ThemeType::MONEY, 5, 60, {{{"W W W IN W", "E F C0 C180* F", "E V:x5 E H F", "F C90 C270:x3 F F", "W W OUT W W"}, {"x5", "x3"}, 3, {22}}, {{"W W W IN W", "F F E E V:-60", "V F E V:x3 F", "F E C0 C180 F", "W W OUT W W"}, {"-60", "x3"}, 3, {22}}}},
{4, ThemeType::MONEY, 10, 150, {{{"W W W IN W", "F F F V* F", "V:x5 E V:-45 E F", "F F C0 C180* F", "F E V F F", "W W OUT W W"}, {"x5", "-45"}, 3, {27}}, {{"W IN W W W", "F C90*:x2 H:-75 C270 F", "F E V E F", "F E V:x5 E F", "F E C90 C270 V", "W W W OUT W"}, {"x2", "-75", "x5"}, 1, {28}}}},
{5, ThemeType::MONEY, 25, 175, {{{"W IN W W W", "E E C270* F F", "C90 F* E V:-22 E", "F F V:x7 E F", "F F C90 C270* F", "W W W OUT W"}, {"-22", "x7"}, 1, {28}}, {{"W IN W W W", "F C90* C270 F F", "F F V V F", "F F C180 C180:x4 F", "F C0* F E E", "W OUT W W W"}, {"x4"}, 1, {26}}}},
{6, ThemeType::WOOD, 10, 40, {{{"W IN W W W", "F V F F E", "F C90* E C270* H", "F E F E E", "F F V:-50 F V:x7", "W W W OUT W"}, {"-50", "x7"}, 1, {28}}, {{"W W IN W W", "E E F V:-15 F", "E C0 C180* F E", "E F V:x7 F E", "W OUT W W W"}, {"-15", "x7"}, 2, {21}}}},
{7, ThemeType::WOOD, 30, 65, {{{"W W IN W W", "C0 F C180 F V:x3", "E V:-25 E E F", "F E E C180* F", "F V* F E E", "W OUT W W W"}, {"x3", "-25"}, 2, {26}}, {{"W IN W W W", "F V C90 F E", "E V:-150 C270 F E", "E V:x3 E F E", "W W OUT W W"}, {"-150", "x3"}, 1, {22}}}},
{8, ThemeType::WOOD, 10, 110, {{{"W W W IN W", "F F C0 C180 F", "V:x5 E E E F", "C90 C270 V* E F", "E F F F F", "W W W OUT W"}, {"x5"}, 3, {28}}, {{"W IN W W W", "F* F F* F F", "V C90:-45 C270 E F", "E E C90:x8 C270 F", "F E F V* F", "W W W OUT W"}, {"-45", "x8"}, 1, {28}}}},
{9, ThemeType::POPCORN, 10, 10, {{{"W W W W IN", "F E E V:-20 E", "F F E C0:x12 C180*", "E F F E V:-2", "E F C0 C180* F", "W W OUT W W"}, {"-20", "x12", "-2"}, 4, {27}}, {{"W IN W W W", "F E V:-76 E E", "F V*:x10 F E E", "F C90 F E F", "E F V* C270:x3 V:-75", "W W OUT W W"}, {"-76", "x10", "x3", "-75"}, 1, {27}}}},
{10, ThemeType::POPCORN, 10, 100, {{{"W W IN W W", "E V:-20 E F F", "F C0:x12 C180* E F*", "F C90* C270 F F", "E V E E E", "W W OUT W W"}, {"-20", "x12"}, 2, {27}}, {{"W IN W W W", "F V F F F", "F V:-60 C90 C270:x3 E", "E V*:-50 F E E", "V E C90 E C270", "W OUT W OUT W"}, {"-60", "x3", "-50"}, 1, {26, 28}}}},
{11, ThemeType::POPCORN, 30, 120, {{{"W W IN W W", "E F C180 C270 F", "V:x4 E F E V:-15", "C0 E F C180* F", "E V* F F E", "W OUT W W W"}, {"x4", "-15"}, 2, {26}}, {{"W IN W W W", "V:x5 V F F E", "E C90 C270 F F", "F F E V:-150 F", "W W OUT W W"}, {"x5", "-150"}, 1, {22}}}},
{12, ThemeType::MONEY, 10, 110, {{{"W W W IN W", "E F F E F", "C0 C270 E V:x5 F", "C90 C180 V* F F", "E F F F E", "W W W OUT W"}, {"x5"}, 3, {28}}, {{"W IN W W W", "F* F F* F C270", "C90:-50 F C270 F F", "F F E E V", "E E F V* C90:x8", "W W W OUT W"}, {"-50", "x8"}, 1, {28}}}},
};
// clang-format on

std::string DoorText(const Door& door) {
    // The sign's enumerator value is itself the character to show, so the cast gives the text
    // directly. The value holds the size without its sign: a V:-60 door stores 60 and comes out as
    // "-60".
    std::string text(1, static_cast<char>(door.GetSignType()));
    text += std::to_string(door.value);
    return text;
}

TEST(LevelCatalogue, EveryEntryIsBuiltCellByCellAsListed) {
    // An entry added to the catalogue needs its row in the table too, or the test stops here.
    ASSERT_EQ(kExpected.size(), static_cast<size_t>(LevelCatalogue::COUNT));
    for (const ExpectedEntry& expected : kExpected) {
        SCOPED_TRACE("entry " + std::to_string(expected.index));
        const DataLevel level = LevelHandlers::GetDataLevel(expected.index + 1);
        EXPECT_EQ(level.currentTheme, expected.theme);
        EXPECT_EQ(level.countColumn, 5);
        EXPECT_EQ(level.countStartBalls, expected.startBalls);
        EXPECT_EQ(level.countBallsRequired, expected.requiredBalls);
        ASSERT_EQ(level.tilesSteps.size(), expected.steps.size());
        for (size_t s = 0; s < expected.steps.size(); ++s) {
            SCOPED_TRACE("step " + std::to_string(s));
            const ExpectedStep& step = expected.steps[s];
            const TileList& tiles = level.tilesSteps[s];
            // The tile count must be a whole number of five-cell rows, as many as the table lists,
            // before the index arithmetic below means anything.
            ASSERT_EQ(tiles.size(), step.rows.size() * 5);
            EXPECT_EQ(FormatStep(tiles, 5), step.rows);

            // Flags and doors read from the records themselves.
            std::vector<std::string> doors;
            // Collecting the indexes instead of noting one lets a missing or second start show up
            // as a difference from the single expected entry.
            std::vector<int> starts, exits;
            for (size_t i = 0; i < tiles.size(); ++i) {
                const Tile& tile = *tiles[i];
                if (tile.currentDoor) {
                    // A door acts on balls that roll through its tile, so a door on a wall or an
                    // empty cell would be a mistake in the level.
                    EXPECT_TRUE(tile.IsARollingSurface()) << i;
                    doors.push_back(DoorText(*tile.currentDoor));
                }
                if (tile.isStart) starts.push_back(static_cast<int>(i));
                if (tile.isEnd) exits.push_back(static_cast<int>(i));
                if (tile.isStart || tile.isEnd) {
                    // IN and OUT are no tile types of their own: beneath the flags each is a
                    // vertical line that is also fixed.
                    EXPECT_EQ(tile.type, TileType::LINE_VERTICAL) << i;
                    EXPECT_TRUE(tile.isFixed) << i;
                }
            }
            // The walk over the tiles goes left to right and top to bottom, which is the reading
            // order the table uses, so the two lists can be compared without sorting.
            EXPECT_EQ(doors, step.doors);
            EXPECT_EQ(starts, std::vector<int>{step.entry});
            EXPECT_EQ(exits, step.exits);
            // The entry belongs in the top row, indexes 0 to 4, and the exits in the last one:
            // with 20 tiles that is 15 to 19, where entry 0 has its 17.
            EXPECT_LT(step.entry, 5);
            for (int exit : exits)
                EXPECT_GE(exit, static_cast<int>(tiles.size()) - 5);
        }
    }
}

TEST(LevelCatalogue, ALevelFixedTileStaysFixed) {
    // Entry 4, first step, row 1, column 3: a vertical line fixed by the level, not by its kind.
    const DataLevel level = LevelHandlers::GetDataLevel(5);
    // Index 8, written V* in the table, where the star marks a tile fixed by the level. It must
    // carry neither the start nor the end flag, since those cells are fixed anyway and would prove
    // nothing here.
    const Tile& tile = *level.tilesSteps[0][1 * 5 + 3];
    EXPECT_EQ(tile.type, TileType::LINE_VERTICAL);
    EXPECT_TRUE(tile.isFixed);
    EXPECT_FALSE(tile.isStart);
    EXPECT_FALSE(tile.isEnd);
}

// Positive numbers map to (saved - 1) modulo 13, so 14 returns to index 0 and 26 gives 12. Zero
// and the negative multiples of 13 give the last entry. The two extremes guard against overflow:
// INT32_MAX - 1 leaves remainder 9, and INT32_MIN is no multiple of 13, so it gives 0.
TEST(LevelHandlers, SavedLevelNumbersLoopOverTheThirteenEntries) {
    struct Case {
        int32_t saved;
        int index;
    };
    const Case cases[] = {
        {1, 0},
        {2, 1},
        {12, 11},
        {13, 12},
        {14, 0},
        {26, 12},
        {27, 0},
        {0, 12},
        {-13, 12},
        {-26, 12},
        {INT32_MAX, 9},
        {INT32_MIN, 0},
        // A negative number that is not a multiple of 13 plays the first level.
        {-1, 0},
        {-12, 0},
        {-14, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelHandlers::GetCatalogueIndex(c.saved), c.index) << c.saved;

    const DataLevel first = LevelHandlers::GetDataLevel(1);
    EXPECT_EQ(first.tilesSteps.size(), 1u);
    EXPECT_EQ(first.tilesSteps[0].size(), 20u);
    EXPECT_EQ(first.countStartBalls, 15);
    EXPECT_EQ(first.countBallsRequired, 10);
    EXPECT_EQ(LevelHandlers::GetDataLevel(13).currentTheme, ThemeType::MONEY);
    // -5 is no multiple of 13, so it must yield the same grid as level 1 and not fail.
    const DataLevel fallback = LevelHandlers::GetDataLevel(-5);
    EXPECT_EQ(FormatStep(fallback.tilesSteps.at(0), 5), FormatStep(first.tilesSteps[0], 5));
}

TEST(LevelHandlers, TwoCallsShareNoRecords) {
    DataLevel a = LevelHandlers::GetDataLevel(11);
    const DataLevel b = LevelHandlers::GetDataLevel(11);
    ASSERT_EQ(a.tilesSteps.size(), b.tilesSteps.size());
    for (size_t s = 0; s < a.tilesSteps.size(); ++s) {
        EXPECT_EQ(FormatStep(a.tilesSteps[s], 5), FormatStep(b.tilesSteps[s], 5));
        for (size_t i = 0; i < a.tilesSteps[s].size(); ++i) {
            // These compare pointers, not contents: the cells were just found equal as text, yet
            // each must be a separate object.
            EXPECT_NE(a.tilesSteps[s][i], b.tilesSteps[s][i]);
            if (a.tilesSteps[s][i]->currentDoor) {
                EXPECT_NE(a.tilesSteps[s][i]->currentDoor, b.tilesSteps[s][i]->currentDoor);
            }
        }
    }
    // Lowering a door and replacing a tile in one result leaves the other as built.
    Tile& doorTile = *a.tilesSteps[1][11];  // V:-60
    // Index 11 is row 2, column 1 of the second step. The edit goes through a's pointer, so a
    // shared door would show 59 in b.
    doorTile.currentDoor->value -= 1;
    a.tilesSteps[1][0] = std::make_shared<Tile>(TileType::EMPTY, nullptr, false, false, false);
    EXPECT_EQ(b.tilesSteps[1][11]->currentDoor->value, 60);
    EXPECT_EQ(b.tilesSteps[1][0]->type, TileType::WALL);
    // A third build still gives 60, so the edit did not reach whatever the catalogue builds from
    // either.
    EXPECT_EQ(LevelHandlers::GetDataLevel(11).tilesSteps[1][11]->currentDoor->value, 60);
}

// The store-reading form follows the saved "CurrentLevel", with no cache between calls.
TEST(LevelHandlers, ReadsTheSavedLevelOnEveryCall) {
    const rw::EngineContext context;
    // Level 1 is the only entry with a single step, so the step count alone identifies it.
    EXPECT_EQ(LevelHandlers::GetDataLevel().tilesSteps.size(), 1u);  // absent: level 1
    Brenmoor::Storage::PreferenceService::Set<int32_t>("CurrentLevel", 11);
    const DataLevel eleventh = LevelHandlers::GetDataLevel();
    // Entry 1 also requires 100 balls; the theme is what tells the eleventh level from it.
    EXPECT_EQ(eleventh.currentTheme, ThemeType::POPCORN);
    EXPECT_EQ(eleventh.countBallsRequired, 100);
    Brenmoor::Storage::PreferenceService::Set<int32_t>("CurrentLevel", 12);
    // Level 12 has the same theme as level 11, but 120 is required by no other entry, so a cached
    // level would be noticed.
    EXPECT_EQ(LevelHandlers::GetDataLevel().countBallsRequired, 120);
}

}  // namespace

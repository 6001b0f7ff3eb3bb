/*
 * Checks the grid arithmetic and the track search on BoardGrid objects alone, with no scene. Cells
 * are plain indexes into a five-column list, so neighbours are one or five indexes away. The path
 * cases build on the opening pairs checked before them: the walk starts at an entry, follows each
 * tile's other opening and must reach an exit.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "board/BoardGrid.h"
#include "levels/LevelNotation.h"

namespace {

BoardGrid Grid(const std::vector<std::string_view>& rows) {
    return BoardGrid(5, ParseStep(rows).value());
}

TEST(BoardGrid, RowsAndColumnsTruncateTowardZero) {
    // An empty tile list is enough here, because rows, columns and positions follow from the
    // column count and the index.
    const BoardGrid grid(5, {});
    struct Case {
        int index, row, column;
    };
    // C++ division and remainder round toward zero, so -1 gives row 0 and column -1, while -6
    // gives -1 for both. A row of 0 therefore does not prove that an index is on the board.
    const Case cases[] = {{7, 1, 2}, {4, 0, 4}, {0, 0, 0}, {5, 1, 0}, {29, 5, 4}, {-1, 0, -1}, {-6, -1, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(grid.GetRowIndex(c.index), c.row) << c.index;
        EXPECT_EQ(grid.GetColumnIndex(c.index), c.column) << c.index;
    }
}

TEST(BoardGrid, CellsAreTwoUnitsApartAroundTheStepParent) {
    const BoardGrid grid(5, {});
    const rw::Vec3 parent(10.0f, -20.0f, 3.0f);
    // Cell 7 is row 1, column 2: x is 10 - 4 + 4 = 10 and y is -20 + 4 - 2 = -18. The parent's z
    // is passed through.
    EXPECT_EQ(grid.GetCellPosition(7, parent), rw::Vec3(10.0f, -18.0f, 3.0f));
    EXPECT_EQ(grid.GetCellPosition(0, parent), rw::Vec3(6.0f, -16.0f, 3.0f));
    EXPECT_EQ(grid.GetCellPosition(4, parent), rw::Vec3(14.0f, -16.0f, 3.0f));
    EXPECT_EQ(grid.GetCellPosition(29, parent), rw::Vec3(14.0f, -26.0f, 3.0f));
}

TEST(BoardGrid, RotationsOfTheTileKinds) {
    struct Case {
        TileType type;
        int degrees;
    };
    const Case cases[] = {{TileType::CURVE_0, 0},
                          {TileType::CURVE_90, 90},
                          {TileType::CURVE_180, 180},
                          {TileType::CURVE_270, 270},
                          {TileType::LINE_HORIZONTAL, 90},
                          {TileType::LINE_VERTICAL, 0},
                          {TileType::WALL, 0},
                          {TileType::FULL, 0},
                          {TileType::NONE, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(BoardGrid::GetRotationByType(c.type), c.degrees);
}

TEST(BoardGrid, LastRowIsTheRowOfTheListsLastElement) {
    // Twenty cells make 19 the last index, which is row 3, so 15 to 19 are the last row and 14 is
    // not.
    const BoardGrid grid = Grid({"W IN W W W", "E E E E E", "E E E E E", "W OUT W W W"});
    const TileList& tiles = grid.GetCurrentTiles();
    for (int i = 15; i <= 19; ++i)
        EXPECT_TRUE(grid.IsLastRow(i, tiles)) << i;
    EXPECT_FALSE(grid.IsLastRow(14, tiles));
    EXPECT_FALSE(grid.IsLastRow(0, tiles));
}

TEST(BoardGrid, TileByIndexGivesTheListsRecordOrAFreshNoneTile) {
    BoardGrid grid = Grid({"W IN W W W", "E E E E E", "W OUT W W W"});
    EXPECT_EQ(grid.GetTileByIndex(0), grid.GetCurrentTiles()[0]);
    for (int index : {-1, 15, 100}) {
        // Holding this record during the comparison below keeps its address in use, so a second
        // new record cannot appear equal to it.
        const auto none = grid.GetTileByIndex(index);
        EXPECT_EQ(none->type, TileType::NONE);
        EXPECT_FALSE(none->currentDoor || none->isFixed || none->isStart || none->isEnd);
        EXPECT_NE(none, grid.GetTileByIndex(index));  // a new record every time
    }

    auto replacement = std::make_shared<Tile>(TileType::FULL, nullptr, false, false, false);
    grid.SetCurrentTile(6, replacement);
    EXPECT_EQ(grid.GetTileByIndex(6), replacement);
    grid.SetCurrentTile(15, replacement);  // outside: ignored
    grid.SetCurrentTile(-1, replacement);
    EXPECT_EQ(grid.GetCurrentTiles().size(), 15u);
}

TEST(BoardGrid, InAndOutNeighboursFollowTheOpeningsTable) {
    struct Case {
        const char* code;
        int in, out;
    };
    // The tile sits at index 7 (row 1, column 2) of a 5-column board.
    const Case cases[] = {{"C0", 12, 8}, {"C90", 2, 8}, {"C180", 6, 2}, {"C270", 6, 12}, {"H", 6, 8},
                          {"V", 2, 12},  {"E", 7, 7},   {"W", 7, 7},    {"F", 7, 7}};
    for (const Case& c : cases) {
        std::string row = "E E ";
        row += c.code;
        row += " E E";
        const BoardGrid grid = Grid({"E E E E E", row, "E E E E E"});
        EXPECT_EQ(grid.GetInPathTile(7), c.in) << c.code;
        EXPECT_EQ(grid.GetOutPathTile(7), c.out) << c.code;
    }
    // Indexes outside the five-cell list come back unchanged, just as for a tile without openings.
    const BoardGrid grid = Grid({"E E E E E"});
    EXPECT_EQ(grid.GetInPathTile(-3), -3);
    EXPECT_EQ(grid.GetOutPathTile(9), 9);
}

struct PathCase {
    const char* name;
    std::vector<std::string_view> rows;
    bool good;
    std::vector<int32_t> track;  // the cells of a good track, entry to exit
};

TEST(BoardGrid, PathRule) {
    // In the row-end case the H at 9 leads to 10, since its right neighbour is simply index + 1
    // and row edges do not stop the walk; C270 at 10 opens to the left and accepts it, but C0 does
    // not. In the loop case the walk goes 6, 11, 12, 7, 2, 1 and back to the entry at 6, where it
    // has to end instead of circling.
    const PathCase cases[] = {
        {"curves then a line down to the exit",
         {"W W W IN W", "F F C0 C180 F", "F F V F F", "W W OUT W W"},
         true,
         {3, 8, 7, 12, 17}},
        {"an empty cell breaks the track",
         {"W W W IN W", "F F C0 C180 F", "F F E F F", "W W OUT W W"},
         false,
         {}},
        {"a horizontal line below the entry does not open up",
         {"W IN W W W", "F H F F F", "F OUT F F F"},
         false,
         {}},
        {"the exit entered from its side",
         {"W IN W W W", "F V F F F", "F C90 H OUT W"},
         true,
         {1, 6, 11, 12, 13}},
        {"a line that opens off the bottom row", {"W IN W W W", "F V F F F", "F V F OUT F"}, false, {}},
        {"a horizontal line at a row's end leads into the next row",
         {"W W W IN W", "F F F C90 H", "C270 F F F F", "OUT W W W W"},
         true,
         {3, 8, 9, 10, 15}},
        {"the next row's first cell must open to the left",
         {"W W W IN W", "F F F C90 H", "C0 F F F F", "OUT W W W W"},
         false,
         {}},
        {"a full block is not a rolling surface", {"W IN W W W", "F F F F F", "F OUT F F F"}, false, {}},
        {"the walk begins at the later of two entries",
         {"W IN W IN W", "F E F V F", "F F F OUT F"},
         true,
         {3, 8, 13}},
        {"the earlier entry's track does not count",
         {"W IN W IN W", "F V F E F", "F OUT F OUT F"},
         false,
         {}},
        {"no entry", {"W W W W W", "F V F F F", "F OUT F F F"}, false, {}},
        {"a loop back into the entry through its in side ends with no track",
         {"W C0 C270 W W", "W IN V W W", "W C90 C180 W OUT"},
         false,
         {}},
    };
    // Both queries must agree: a good path lists its cells including entry and exit, and a bad one
    // gives an empty list, not the part walked so far.
    for (const PathCase& c : cases) {
        const BoardGrid grid = Grid(c.rows);
        EXPECT_EQ(grid.PathIsGood(), c.good) << c.name;
        EXPECT_EQ(grid.GetTrackCells(), c.track) << c.name;
    }
}

TEST(BoardGrid, FindPathTestsTheCellItIsGiven) {
    // The first argument is the cell being entered and the second the cell it is entered from. C0
    // at 7 accepts 8 on its right but not 6 on its left, and 20 is one past the last cell.
    const BoardGrid grid = Grid({"W W W IN W", "F F C0 C180 F", "F F V F F", "W W OUT W W"});
    EXPECT_TRUE(grid.FindPath(8, 3));
    EXPECT_TRUE(grid.FindPath(7, 8));
    EXPECT_FALSE(grid.FindPath(7, 6));   // C0 does not open to the left
    EXPECT_TRUE(grid.FindPath(17, 16));  // the exit accepts any side
    EXPECT_FALSE(grid.FindPath(-1, 3));
    EXPECT_FALSE(grid.FindPath(20, 15));
}

}  // namespace

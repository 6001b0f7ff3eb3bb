/*
 * Checks the text notation for levels in both directions. A single cell code is parsed into its
 * kind, flags and door, rows of codes are parsed into one flat list of tiles, and that list is
 * formatted back into the same rows. Bad input is refused as a whole, through a result that tests
 * false, and a compile-time check applies the same rules to a row together with its expected
 * number of columns.
 */
#include <gtest/gtest.h>

#include "levels/LevelNotation.h"

namespace {

TEST(CellCode, ParsesKindStarAndDoor) {
    struct Case {
        const char* code;
        TileType type;
        bool fixed, start, end, door;
        DoorType doorType;
        int32_t value;
    };
    // IN and OUT are vertical lines with a start or end flag. The parsed fixed flag reports only
    // the star, so W, IN and OUT give false here although the Tile constructor makes such tiles
    // fixed.
    const Case cases[] = {
        {"E", TileType::EMPTY, false, false, false, false, DoorType::MULTIPLICATION, 0},
        {"W", TileType::WALL, false, false, false, false, DoorType::MULTIPLICATION, 0},
        {"IN", TileType::LINE_VERTICAL, false, true, false, false, DoorType::MULTIPLICATION, 0},
        {"OUT", TileType::LINE_VERTICAL, false, false, true, false, DoorType::MULTIPLICATION, 0},
        {"C180*", TileType::CURVE_180, true, false, false, false, DoorType::MULTIPLICATION, 0},
        {"V:-25", TileType::LINE_VERTICAL, false, false, false, true, DoorType::SUBSTRACTION, 25},
        {"V*:x10", TileType::LINE_VERTICAL, true, false, false, true, DoorType::MULTIPLICATION, 10},
        {"C90*:x2", TileType::CURVE_90, true, false, false, true, DoorType::MULTIPLICATION, 2},
        {"H:+3", TileType::LINE_HORIZONTAL, false, false, false, true, DoorType::ADDITION, 3},
        {"C270:/4", TileType::CURVE_270, false, false, false, true, DoorType::DIVISION, 4},
    };
    for (const Case& c : cases) {
        const auto cell = ParseCellCode(c.code);
        ASSERT_TRUE(cell) << c.code;
        EXPECT_EQ(cell->type, c.type) << c.code;
        EXPECT_EQ(cell->isFixed, c.fixed) << c.code;
        EXPECT_EQ(cell->isStart, c.start) << c.code;
        EXPECT_EQ(cell->isEnd, c.end) << c.code;
        EXPECT_EQ(cell->hasDoor, c.door) << c.code;
        // Without a door the type and value columns are mere fillers, so they are left unchecked.
        if (c.door) {
            EXPECT_EQ(cell->doorType, c.doorType) << c.code;
            EXPECT_EQ(cell->doorValue, c.value) << c.code;
        }
    }
}

// The star belongs before the colon: "V*:x10" parses, but "V:x5*" does not. A door needs both a
// sign and a number, letters are case-sensitive, and a number too large for int32_t is refused.
TEST(CellCode, RejectsWhatIsNotOfTheNotation) {
    for (const char* code :
         {"", "X", "C45", "V:", "V:x", "V:q5", "V:x5a", "V**", "V:x5*", "v", "V:x99999999999"})
        EXPECT_FALSE(ParseCellCode(code)) << code;
}

// W, IN and OUT must come back without a star, even though the Tile constructor fixes them.
TEST(StepNotation, FormatGivesBackTheRowsItWasParsedFrom) {
    const std::vector<std::string_view> rows = {"W IN W W W", "F C90*:x2 H:-75 C270 F", "E V*:x10 F E E",
                                                "W W W OUT W"};
    const auto tiles = ParseStep(rows);
    ASSERT_TRUE(tiles);
    // Four rows of five cells, stored one after another; FormatStep needs the column count to cut
    // them apart again.
    ASSERT_EQ(tiles->size(), 20u);
    const std::vector<std::string> formatted = FormatStep(*tiles, 5);
    ASSERT_EQ(formatted.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(formatted[i], rows[i]);

    EXPECT_FALSE(ParseStep({"W IN W W Q"}));
    static_assert(IsWellFormedRow("F C90*:x2 H:-75 C270 F", 5));
    static_assert(!IsWellFormedRow("W IN W W", 5));
    static_assert(!IsWellFormedRow("W IN W W Q", 5));
}

// Equal codes must not share objects. Tiles are held by pointer, so a change to one would
// otherwise show in the other.
TEST(StepNotation, EveryTileAndDoorIsANewObject) {
    const auto a = ParseStep({"V:x2 V:x2"});
    ASSERT_TRUE(a);
    EXPECT_NE((*a)[0], (*a)[1]);
    EXPECT_NE((*a)[0]->currentDoor, (*a)[1]->currentDoor);
}

}  // namespace

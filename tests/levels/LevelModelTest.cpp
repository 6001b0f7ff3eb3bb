/*
 * Pins down the plain data types a level is made of: the numbers behind the enumerations, the
 * flags a tile derives from its constructor arguments, the sign of a door, the two text forms of a
 * theme and the order of a level's step lists. Where a rule covers many inputs, the test walks a
 * table of rows, and three of those tables go past both ends of the enumeration to check the
 * fallback. The objects are built directly, without a scene or frame loop, so the tests share no
 * state and can run in any order.
 */
#include <gtest/gtest.h>

#include <memory>

#include "levels/DataLevel.h"
#include "levels/DirectionType.h"
#include "levels/Door.h"
#include "levels/ThemeType.h"
#include "levels/ThemeUtils.h"
#include "levels/Tile.h"

namespace {

// Checking the last enumerator of a run also guards those before it: a new one inserted ahead of
// CURVE_270 would push it from 6 to 7 and fail here.
TEST(LevelEnumerations, KeepTheirFixedNumbers) {
    EXPECT_EQ(static_cast<int32_t>(TileType::NONE), 0);
    EXPECT_EQ(static_cast<int32_t>(TileType::EMPTY), 1);
    EXPECT_EQ(static_cast<int32_t>(TileType::WALL), 2);
    EXPECT_EQ(static_cast<int32_t>(TileType::CURVE_0), 3);
    EXPECT_EQ(static_cast<int32_t>(TileType::CURVE_270), 6);
    EXPECT_EQ(static_cast<int32_t>(TileType::LINE_HORIZONTAL), 7);
    EXPECT_EQ(static_cast<int32_t>(TileType::LINE_VERTICAL), 8);
    EXPECT_EQ(static_cast<int32_t>(TileType::FULL), 9);
    EXPECT_EQ(static_cast<int32_t>(DoorType::MULTIPLICATION), 0);
    EXPECT_EQ(static_cast<int32_t>(DoorType::SUBSTRACTION), 3);
    EXPECT_EQ(static_cast<int32_t>(ThemeType::POPCORN), 3);
    EXPECT_EQ(static_cast<int32_t>(DirectionType::UP), 0);
    EXPECT_EQ(static_cast<int32_t>(DirectionType::RIGHT), 3);
    static_assert(sizeof(TileType) == 4 && sizeof(DoorType) == 4 && sizeof(ThemeType) == 4 &&
                  sizeof(DirectionType) == 4);
}

// One set of constructor arguments with the result: isFixed is the flag passed in, expectFixed the
// one the finished tile must hold.
struct FixedCase {
    TileType type;
    bool isFixed, isStart, isEnd;
    bool expectFixed;
};

// A tile ends up fixed when the flag is passed, or when it is a wall, an entry or an exit.
// LINE_VERTICAL with only isStart set comes out fixed, while FULL with no flag set stays free.
TEST(TileConstructor, WallsEntriesAndExitsAreAlwaysFixed) {
    const FixedCase cases[] = {
        {TileType::WALL, false, false, false, true},
        {TileType::LINE_VERTICAL, false, true, false, true},
        {TileType::LINE_VERTICAL, false, false, true, true},
        {TileType::FULL, false, false, false, false},
        {TileType::CURVE_90, false, false, false, false},
        {TileType::CURVE_180, true, false, false, true},
        {TileType::EMPTY, false, false, false, false},
    };
    for (const FixedCase& c : cases) {
        const Tile tile(c.type, nullptr, c.isFixed, c.isStart, c.isEnd);
        EXPECT_EQ(tile.isFixed, c.expectFixed) << static_cast<int>(c.type);
        EXPECT_EQ(tile.type, c.type);
        EXPECT_EQ(tile.isStart, c.isStart);
        EXPECT_EQ(tile.isEnd, c.isEnd);
    }
}

// Comparing the shared pointers proves that the tile holds the same door object and not an equal
// one. Having a door does not make a tile fixed.
TEST(TileConstructor, KeepsTheDoorItWasGiven) {
    auto door = std::make_shared<Door>(DoorType::MULTIPLICATION, 2);
    const Tile tile(TileType::CURVE_90, door, false, false, false);
    EXPECT_EQ(tile.currentDoor, door);
    EXPECT_FALSE(tile.isFixed);
}

// The last two rows lie just outside the enumeration, which runs from 0 to 9. Both predicates must
// answer false for them, so an unknown number is treated neither as track nor as a wall.
TEST(TilePredicates, OnlyTheSixTrackPiecesRollAndOnlyWallsAreWalls) {
    struct Case {
        TileType type;
        bool rolling, wall;
    };
    const Case cases[] = {
        {TileType::NONE, false, false},
        {TileType::EMPTY, false, false},
        {TileType::WALL, false, true},
        {TileType::CURVE_0, true, false},
        {TileType::CURVE_90, true, false},
        {TileType::CURVE_180, true, false},
        {TileType::CURVE_270, true, false},
        {TileType::LINE_HORIZONTAL, true, false},
        {TileType::LINE_VERTICAL, true, false},
        {TileType::FULL, false, false},
        {static_cast<TileType>(10), false, false},
        {static_cast<TileType>(-1), false, false},
    };
    for (const Case& c : cases) {
        const Tile tile(c.type, nullptr, false, false, false);
        EXPECT_EQ(tile.IsARollingSurface(), c.rolling) << static_cast<int>(c.type);
        EXPECT_EQ(tile.IsAWall(), c.wall) << static_cast<int>(c.type);
    }
}

// Types 0 to 3 have a sign; 4, 5 and -1 must give the zero character. The value 7 has to survive
// in each case, including those with an unknown type.
TEST(DoorSign, GivesTheSignOfEachTypeAndCodeZeroOutside) {
    struct Case {
        int32_t type;
        char16_t sign;
    };
    const Case cases[] = {{0, u'x'}, {1, u'+'}, {2, u'/'}, {3, u'-'}, {4, u'\0'}, {5, u'\0'}, {-1, u'\0'}};
    for (const Case& c : cases) {
        const Door door(static_cast<DoorType>(c.type), 7);
        EXPECT_EQ(door.GetSignType(), c.sign) << c.type;
        EXPECT_EQ(door.value, 7);
    }
    // The character codes rule out look-alikes: 120 is the small letter x and not a multiplication
    // sign, 45 the ASCII hyphen and not a typographic minus.
    EXPECT_EQ(static_cast<int>(Door(DoorType::MULTIPLICATION, 2).GetSignType()), 120);
    EXPECT_EQ(static_cast<int>(Door(DoorType::SUBSTRACTION, 2).GetSignType()), 45);
}

// The two forms differ outside the enumeration: the enumerator name falls back to the decimal
// number, so theme 4 gives "4", while the display name is empty.
TEST(ThemeNames, BothTextFormsAreExact) {
    struct Case {
        int32_t theme;
        const char* enumeratorName;
        const char* displayName;
    };
    const Case cases[] = {
        {0, "CLASSIC", "Classic"}, {1, "WOOD", "Wood"}, {2, "MONEY", "Money"},
        {3, "POPCORN", "Popcorn"}, {4, "4", ""},        {-1, "-1", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ThemeTypeName(static_cast<ThemeType>(c.theme)), c.enumeratorName);
        EXPECT_EQ(ThemeUtils::GetNameByTheme(static_cast<ThemeType>(c.theme)), c.displayName);
    }
}

TEST(DataLevelConstructor, TakesTheStepListsInArrayOrder) {
    auto first = std::make_shared<Tile>(TileType::WALL, nullptr, false, false, false);
    auto second = std::make_shared<Tile>(TileType::EMPTY, nullptr, false, false, false);
    DataLevel level(ThemeType::WOOD, 5, 15, 10, {TileList{first}, TileList{second, first}});
    EXPECT_EQ(level.currentTheme, ThemeType::WOOD);
    EXPECT_EQ(level.countColumn, 5);
    EXPECT_EQ(level.countStartBalls, 15);
    EXPECT_EQ(level.countBallsRequired, 10);
    // Stops the test here if a step is missing, since the lines below index into both steps.
    ASSERT_EQ(level.tilesSteps.size(), 2u);
    EXPECT_EQ(level.tilesSteps[0][0], first);
    EXPECT_EQ(level.tilesSteps[1][0], second);

    // The records are shared, not copied: a change through the caller's reference shows in the level.
    second->type = TileType::FULL;
    EXPECT_EQ(level.tilesSteps[1][0]->type, TileType::FULL);

    // An empty list is valid input and gives a level with no steps; none is added by default.
    const DataLevel empty(ThemeType::CLASSIC, 5, 1, 1, {});
    EXPECT_TRUE(empty.tilesSteps.empty());
}

}  // namespace

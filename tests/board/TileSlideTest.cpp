/*
 * Plays swipes on one fixed board layout and compares the board before and after. Each test opens
 * the layout afresh, keeps the tile records or the text rows as a baseline, sends a gesture or
 * calls the handler, and compares. Records are compared by identity, so a move has to carry the
 * very same record, with its door, to the new cell. The rest are refusals: a wrong game state at
 * the press or in mid-gesture, unknown direction words, and gestures that start off the tiles.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "balls/DoorController.h"
#include "engine/core/Scene.h"
#include "support/BoardSceneTest.h"

namespace {

// Every case of the slide rule has a tile with a neighbour of the kind it needs.
const BoardSceneTest::Step kSlideBoard = {
    "F  IN W    W W",    //  0  1  2  3  4
    "C0 V:x3 F  H E",    //  5  6  7  8  9
    "F  E  F*   W F",    // 10 11 12 13 14
    "E  H  F    V C90",  // 15 16 17 18 19
    "W  W  OUT  W F",    // 20 21 22 23 24
};

class TileSlide : public BoardSceneTest {};

// Cells are numbered row by row in five columns, so a step sideways is 1 and a step up or down is
// 5: tile 6 goes down to 11. At a row edge the number alone would mislead: 10 minus 1 is 9, an
// empty cell, but at the far end of the row above.
TEST_F(TileSlide, ASwipeMovesATileOnlyIntoAnEmptyNeighbourInsideTheBoardAndItsRow) {
    struct Case {
        int index;
        std::string_view word;
        int target;  // -1: nothing moves
        const char* why;
    };
    const Case cases[] = {
        {8, "Right", 9, "into the empty cell on its right"},
        {6, "Down", 11, "into the empty cell below"},
        {16, "Up", 11, "into the empty cell above"},
        {16, "Left", 15, "into the empty cell on its left"},
        {10, "Right", 11, "a full block moves like a track piece"},
        {0, "Up", -1, "above the top row"},
        {0, "Left", -1, "before the first cell"},
        {24, "Down", -1, "below the bottom row"},
        {24, "Right", -1, "after the last cell"},
        {10, "Left", -1, "across the row edge, though the last cell of the row above is empty"},
        {14, "Right", -1, "across the row edge, though the first cell of the row below is empty"},
        {24, "Left", -1, "onto a wall"},
        {7, "Down", -1, "onto a full block"},
        {0, "Down", -1, "onto a track piece"},
        {6, "Up", -1, "onto the entry tile"},
        {17, "Down", -1, "onto the exit tile"},
        {12, "Left", -1, "a fixed tile never listens"},
        {4, "Down", -1, "a wall never listens"},
        {1, "Down", -1, "the entry tile never listens"},
        {11, "Right", -1, "a press on an empty cell presses no tile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " " + std::string(c.word) + ": " + c.why);
        Open({kSlideBoard});
        // The list is copied because the swipe changes the board's own list; the copy keeps the
        // old records to compare with.
        const TileList before = board().GetCurrentTiles();
        // Cell 11 is empty and has no object, so the start falls back to zero there; it is not
        // read later, as the lookup after the swipe finds no object either.
        const rw::Vec3 start = TileAt(c.index, 0) ? TileAt(c.index, 0)->transform().position() : rw::Vec3(0);
        Swipe(c.index, c.word);
        const TileList& after = board().GetCurrentTiles();
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i) {
            const int at = static_cast<int>(i);
            // In a move two cells may change, the source and the target; in a refused swipe none
            // may.
            const bool untouched = c.target < 0 || (at != c.index && at != c.target);
            if (untouched) {
                EXPECT_EQ(after[i], before[i]) << "cell " << i << " keeps its record";
            }
        }
        if (c.target < 0) {
            if (TileController* still = TileAt(c.index, 0)) {
                EXPECT_EQ(still->transform().position(), start);
            }
            continue;
        }
        // The same record (door and flags included) now fills the target; a new empty record is left.
        EXPECT_EQ(after[static_cast<size_t>(c.target)], before[static_cast<size_t>(c.index)]);
        EXPECT_EQ(after[static_cast<size_t>(c.index)]->type, TileType::EMPTY);
        // The cell left behind gets a new record, not the target's old one swapped back.
        EXPECT_NE(after[static_cast<size_t>(c.index)], before[static_cast<size_t>(c.target)]);
        // The step was redrawn: the moved tile's new object sits on its new cell and holds the record.
        TileController* moved = TileAt(c.target, 0);
        ASSERT_NE(moved, nullptr);
        EXPECT_EQ(moved->tile, before[static_cast<size_t>(c.index)]);
        EXPECT_EQ(moved->transform().position(), board().GetPositionByIndex(c.target, 0));
        EXPECT_EQ(TileAt(c.index, 0), nullptr) << "no object on the cell it left";
    }
}

TEST_F(TileSlide, TheDoorTravelsWithItsRecordAndIsRedrawnOnTheNewCell) {
    Open({kSlideBoard});
    // The pointer is taken before the swipe, so the checks below ask for the same door object and
    // not for an equal one.
    const std::shared_ptr<Door> door = board().GetTileByIndex(6)->currentDoor;
    Swipe(6, "Down");
    EXPECT_EQ(board().GetTileByIndex(11)->currentDoor, door);
    auto* display = TileAt(11, 0)->gameObject().GetComponentInChildren<DoorController>();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->GetDoor(), door);
    EXPECT_EQ(display->text->text, "x3");
}

TEST_F(TileSlide, OutsideOfPlayAPressListensToNothing) {
    for (GameState state : {GameState::MAIN_MENU, GameState::IS_ROLLING, GameState::END_GAME_WIN,
                            GameState::END_GAME_LOOSE, GameState::IS_END_LEVEL, GameState::IS_WINNING}) {
        SCOPED_TRACE(static_cast<int>(state));
        Open({kSlideBoard});
        const std::vector<std::string> before = Rows();
        DataState::GameState = state;
        Swipe(8, "Right");
        EXPECT_EQ(Rows(), before);
        // Unchanged rows would also pass if the press had been taken and the move refused later,
        // so the count shows that no listener is left either.
        EXPECT_EQ(board().swipeDetector->subscriberCount(), 0);
    }
}

TEST_F(TileSlide, APlayThatStopsWhileTheFingerIsDownMovesNothing) {
    Open({kSlideBoard});
    const std::vector<std::string> before = Rows();
    const rw::Vec2 from = ScreenOf(8, 0);
    input->Press(from).Wait(2);
    // The gesture is played in two halves so that the state can change between the press and the
    // release.
    Play();
    DataState::GameState = GameState::END_GAME_LOOSE;  // the result screen came up under the finger
    input->MoveTo(from + Offset("Right")).Wait(2).Release();
    Play();
    host.Seconds(0.3);
    EXPECT_EQ(Rows(), before);
}

TEST_F(TileSlide, WordsOtherThanTheFourDirectionsAreIgnored) {
    Open({kSlideBoard});
    const std::vector<std::string> before = Rows();
    TileController* tile = TileAt(8, 0);
    // Cell 9 on the right is empty, so "right" would move the tile if case were ignored. The
    // handler is called directly to pass words of the test's own choice.
    for (const char* word : {"right", "UpRight", "", "RIGHT"})
        tile->OnSwipeDetected(word);
    // Time for a move that shows up late to be caught too.
    host.Seconds(0.3);
    EXPECT_EQ(Rows(), before);
}

TEST_F(TileSlide, APressOffEveryTileOrADragFromOutsideTheBoardMovesNothing) {
    Open({kSlideBoard});
    const std::vector<std::string> before = Rows();
    input->Tap({20, 900}).Wait(2).Drag({270, 940}, {270, 860}, 6).Wait(2).Drag({10, 300}, {80, 300}, 6);
    Play();
    host.Seconds(0.3);
    EXPECT_EQ(Rows(), before);
}

}  // namespace

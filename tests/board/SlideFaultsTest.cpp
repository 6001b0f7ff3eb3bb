/*
 * Exercises slides under awkward timing: overlapping swipes, redraws in mid-slide, a held finger,
 * a change of step and a finished game. A swipe acts on a tile's scene object, while the board's
 * list holds shared tile records, and the object is replaced when its tile is redrawn. The cases
 * therefore compare records by identity, watch objects separately, and let host time pass so that
 * a slide can finish or be interrupted. Later cases check that redraws and saved level numbers
 * give the expected board.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <sstream>
#include <string>

#include "balls/DoorController.h"
#include "board/ScrewController.h"
#include "board/TutorialController.h"
#include "engine/core/Handle.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameManager.h"
#include "levels/LevelHandlers.h"
#include "support/BoardSceneTest.h"

namespace {

// The empty cells are 9, 11 and 15. Cell 11 can be reached from 6 above, 10 on the left and 16
// below, so two swipes can compete for it; 16 can also go left to 15, and 8 can go right to 9. The
// track from the entry breaks at 11, below the V.
const BoardSceneTest::Step kBoard = {
    "W  IN W    W W",     //  0  1  2  3  4
    "F  V  F    H E",     //  5  6  7  8  9
    "F  E  F*   W F",     // 10 11 12 13 14
    "E  H  F    V:-5 F",  // 15 16 17 18 19
    "W  W  OUT  W W",     // 20 21 22 23 24
};
const BoardSceneTest::Step kSecondBoard = {
    "W IN W W W",  //
    "F V  F F E",  // 8 is a movable block beside an empty cell, as on the first board
    "F E  F F F",  //
    "W OUT W W W",
};

class SlideFaults : public BoardSceneTest {
  protected:
    // Compares pointers, not tile contents: 1 means that the record was neither lost nor written
    // into two cells.
    int CountOf(const std::shared_ptr<Tile>& record) {
        const TileList& tiles = board().GetCurrentTiles();
        return static_cast<int>(std::count(tiles.begin(), tiles.end(), record));
    }
    // What the object of a cell shows: where it stands and how it is turned, its model's placement and
    // material, its door's label and whether its screws show.
    std::string Shown(int index) {
        // A cell without an object gives a fixed word, so empty cells can be compared like the
        // others.
        TileController* tile = TileAt(index, 0);
        if (!tile) return "nothing";
        rw::GameObject& o = tile->gameObject();
        const rw::MeshRenderer* m = o.GetComponentInChildren<rw::MeshRenderer>();
        const auto* door = o.GetComponentInChildren<DoorController>();
        const auto* screws = o.GetComponentInChildren<ScrewController>(true);
        const rw::Vec3 at = o.transform().position(), turn = o.transform().localEulerAngles();
        const rw::Vec3 scale = m->transform().localScale, local = m->transform().localPosition;
        // The material is written as its address, so two strings match only when both tiles use
        // the same material instance, not merely similar ones.
        std::ostringstream out;
        out << at.x << "," << at.y << " " << turn.z << " | " << scale.z << " " << local.y << " "
            << static_cast<const void*>(m->material()) << " | " << (door ? door->text->text : "-") << " | "
            << (screws && screws->transform().childCount() > 0 &&
                screws->transform().children().front()->gameObject().activeSelf());
        return out.str();
    }
};

TEST_F(SlideFaults, TwoSwipesWithinOneSlideMoveOneTileOnce) {
    {
        SCOPED_TRACE("two tiles into one empty cell");
        Open({kBoard});
        // The list is copied, so before[6] still names the record that started in cell 6 after the
        // board's own list has changed.
        const TileList before = board().GetCurrentTiles();
        const rw::Vec3 second = TileAt(10, 0)->transform().position();
        QueueSwipe(6, "Down", 3);
        QueueSwipe(10, "Right", 3);
        Play();
        // Proves that a slide is under way at this point; otherwise the checks on the waiting tile
        // would say nothing about overlap.
        ASSERT_TRUE(board().IsSlideRunning());
        EXPECT_EQ(TileAt(10, 0)->transform().position(), second) << "the second tile waits";
        host.Seconds(0.4);
        EXPECT_EQ(board().GetTileByIndex(11), before[6]);
        EXPECT_EQ(board().GetTileByIndex(10), before[10]);
        EXPECT_EQ(CountOf(before[6]), 1);
        EXPECT_EQ(CountOf(before[10]), 1);
    }
    {
        SCOPED_TRACE("one tile twice");
        Open({kBoard});
        const TileList before = board().GetCurrentTiles();
        const float row = TileAt(16, 0)->transform().position().y;
        QueueSwipe(16, "Left", 3);
        // Cell 11 above is empty too, so this swipe would be a legal move by itself. It must be
        // dropped because the tile is already sliding to 15.
        QueueSwipe(16, "Up", 3);
        Play();
        ASSERT_TRUE(board().IsSlideRunning());
        EXPECT_EQ(TileAt(16, 0)->transform().position().y, row) << "it keeps to its row";
        host.Seconds(0.4);
        EXPECT_EQ(board().GetTileByIndex(15), before[16]);
        EXPECT_EQ(board().GetTileByIndex(11)->type, TileType::EMPTY);
        EXPECT_EQ(CountOf(before[16]), 1);
    }
}

TEST_F(SlideFaults, ATileRedrawnAwayUnderAHeldFingerHearsNoMoreSwipes) {
    Open({kBoard});
    const std::shared_ptr<Tile> line = board().GetTileByIndex(8);
    const rw::Vec2 from = ScreenOf(8, 0);
    // The press is not released, so the slide and the redraw after it happen within one gesture.
    input->Press(from).MoveTo(from + Offset("Right"));
    Play();
    host.Seconds(0.4);
    ASSERT_EQ(board().GetTileByIndex(9), line) << "the slide ran while the finger stayed down";
    EXPECT_EQ(board().swipeDetector->subscriberCount(), 0) << "the redrawn-away tile left the detector";
    // The old press has to end first, so that the swipe below is a new gesture that reaches the
    // new object in cell 9.
    input->Release().Wait(2);
    Swipe(9, "Left");
    EXPECT_EQ(board().GetTileByIndex(8), line) << "the new object of the tile slides";
}

TEST_F(SlideFaults, ATileDestroyedMidSlideTakesItsSlideAlongAndFreesTheBoard) {
    Open({kBoard});
    const std::vector<std::string> before = Rows();
    QueueSwipe(8, "Right", 3);
    Play();
    ASSERT_TRUE(board().IsSlideRunning());
    // Replaces the object while its slide is running. The slide must end without touching the
    // list, and the board must also stop counting it as running, or the swipe at the end would be
    // refused.
    board().RefreshDisplay(board().GetCurrentTiles(), 0, false);
    host.Seconds(0.3);
    EXPECT_FALSE(board().IsSlideRunning());
    EXPECT_EQ(Rows(), before) << "the slide died with its object, before changing the list";
    EXPECT_EQ(TileAt(8, 0)->transform().position(), board().GetPositionByIndex(8, 0));
    Swipe(8, "Right");
    EXPECT_EQ(board().GetTileByIndex(9)->type, TileType::LINE_HORIZONTAL);
}

TEST_F(SlideFaults, DuringTheGlideTheNewBoardSlidesAgainstItsOwnListAndKeepsItsSlides) {
    Open({kBoard, kSecondBoard});
    DataState::GameState = GameState::IS_ROLLING;
    board().GoToNextStep();
    // Short enough that the camera is still on its way when the swipe below is made.
    host.Seconds(0.3);
    const std::shared_ptr<Tile> block = board().GetTileByIndex(8);
    ASSERT_EQ(TileAt(8, 1)->tile, block) << "the list is the new board's at once";
    Swipe(8, "Right");
    EXPECT_EQ(board().GetTileByIndex(9), block);
    host.Seconds(1.0);  // the camera has arrived
    EXPECT_EQ(board().GetTileByIndex(9), block) << "the glide's end keeps the slide";
    // The second board has 20 cells and the first 25, so the size shows which list is current.
    EXPECT_EQ(board().GetCurrentTiles().size(), 20u);
}

TEST_F(SlideFaults, ATileOfThePreviousBoardDoesNotMoveTheRecordAtItsIndex) {
    Open({kBoard, kSecondBoard});
    DataState::GameState = GameState::IS_ROLLING;
    board().GoToNextStep();
    const std::vector<std::string> newBoard = Rows();
    // Cell 8 of the new board is also movable with an empty cell to its right. A slide that looked
    // up the record by index alone would therefore succeed and change the wrong board.
    TileController* old = TileAt(8, 0);
    const rw::Vec3 oldPosition = old->transform().position();
    QueueSwipe(8, "Right", 4, 0);  // the first board is still on screen
    Play();
    host.Seconds(0.3);
    EXPECT_EQ(Rows(), newBoard);
    EXPECT_EQ(TileAt(8, 0)->transform().position(), oldPosition);
}

TEST_F(SlideFaults, ASlideMakesOnlyTheMovedTileAnewAndTheBoardShowsAsIfBuiltFromItsList) {
    Open({kBoard});
    // These handles read as null once their object is destroyed, so they can be checked after the
    // slide, where raw pointers would dangle.
    std::map<int, rw::Ref<TileController>> before;
    for (int i = 0; i < 25; ++i)
        before[i] = TileAt(i, 0);
    Swipe(8, "Right");
    ASSERT_EQ(board().GetTileByIndex(9)->type, TileType::LINE_HORIZONTAL);
    host.Frames(1);
    EXPECT_EQ(before[8].Get(), nullptr) << "the moved tile's old object is gone";
    ASSERT_NE(TileAt(9, 0), nullptr);
    for (int i = 0; i < 25; ++i) {
        // Cells 8 and 9 exchange their contents in the slide. The other empty cells, 11 and 15,
        // compare as null on both sides.
        if (i == 8 || i == 9) continue;
        EXPECT_EQ(TileAt(i, 0), before[i].Get()) << "cell " << i << " kept its object";
    }
    Swipe(9, "Left");
    ASSERT_EQ(board().GetTileByIndex(8)->type, TileType::LINE_HORIZONTAL) << "the new object slides back";
    Swipe(8, "Right");

    // After sliding there, back and there again, the look of every cell is recorded before Open
    // replaces the board. A board built afresh from the same rows must then look identical, so
    // nothing from the slides may linger.
    std::map<int, std::string> kept;
    for (int i = 0; i < 25; ++i)
        kept[i] = Shown(i);
    const std::vector<std::string> rows = Rows();
    Open({Step(rows.begin(), rows.end())});
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(kept[i], Shown(i)) << "cell " << i;
}

TEST_F(SlideFaults, ARedrawStartsARollOnlyWhileTheStepIsPlayed) {
    OpenSaved(1);  // one slide completes the first level's track
    GameManager& manager = *scene().FindObjectOfType<GameManager>();
    Swipe(13, "Left");
    ASSERT_EQ(DataState::GameState, GameState::IS_ROLLING);
    ASSERT_EQ(manager.RemainingTexts().size(), 3u) << "one praise word for the complete track";
    // The track is still complete, so the redraw finds a good path again and only the game state
    // holds back a second roll. Such a roll would use up another praise word and change the count
    // of 3.
    board().RefreshDisplay(board().GetCurrentTiles(), 0, false);
    EXPECT_EQ(DataState::GameState, GameState::IS_ROLLING);
    EXPECT_EQ(manager.RemainingTexts().size(), 3u) << "no second roll from a redraw during the roll";
    DataState::GameState = GameState::END_GAME_WIN;
    board().RefreshDisplay(board().GetCurrentTiles(), 0, false);
    EXPECT_EQ(DataState::GameState, GameState::END_GAME_WIN);
    EXPECT_EQ(manager.RemainingTexts().size(), 3u);
}

TEST_F(SlideFaults, AUsedUpSubtractionDoorIsNotRedrawn) {
    Open({kBoard});
    const std::shared_ptr<Door> door = board().GetTileByIndex(18)->currentDoor;
    struct Case {
        int value;
        const char* label;  // nullptr: no door object
    };
    for (const Case c : {Case{2, "-2"}, Case{0, nullptr}, Case{-3, nullptr}}) {
        // The record shares this door, so the next redraw sees the new value. A subtraction door
        // stores its amount as a positive number: 2 is shown as -2, while 0 or less means that it
        // is used up.
        door->value = c.value;
        board().RefreshDisplay(board().GetCurrentTiles(), 0, false);
        host.Frames(1);
        auto* shown = TileAt(18, 0)->gameObject().GetComponentInChildren<DoorController>();
        if (!c.label) {
            EXPECT_EQ(shown, nullptr) << c.value;
            continue;
        }
        ASSERT_NE(shown, nullptr) << c.value;
        EXPECT_EQ(shown->text->text, c.label);
    }
}

TEST_F(SlideFaults, AnySavedLevelNumberBuildsTheCataloguesLevelForIt) {
    // Covers zero, negatives and both ends of the range; INT_MIN has no positive counterpart in 32
    // bits, so it cannot simply be negated. The expected level comes from the catalogue for the
    // same number.
    for (int32_t saved : {1, 14, 0, -1, -13, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(saved);
        OpenSaved(saved);
        const DataLevel expected = LevelHandlers::GetDataLevel(saved);
        ASSERT_EQ(board().tilesParents().size(), expected.tilesSteps.size());
        EXPECT_EQ(Rows(), FormatStep(expected.tilesSteps[0], 5));
    }
}

}  // namespace

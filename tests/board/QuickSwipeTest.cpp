#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/BoardSceneTest.h"

namespace {

// The board's open block: where its record ends up names the swipe.
constexpr int kBlock = 12;

class QuickSwipe : public BoardSceneTest {
  protected:
    // The cell that holds the block's record after the drag has played and a slide had time to land.
    int CellOfBlockAfter(const std::vector<rw::Vec2>& way, const std::vector<int>& framesOf) {
        // The table's lengths are for the tile's size on screen in play.
        OpenStarted({OpenBlock()});
        EXPECT_NEAR(board().swipeDetector->ThresholdPixels(), 29.0f, 0.1f);
        const std::shared_ptr<Tile> block = board().GetTileByIndex(kBlock);
        const rw::Vec2 at = ScreenOf(kBlock, 0);
        const int first = input->frame() + 1;
        input->At(first + framesOf[0], rw::PointerEvent::Kind::Down, at + way[0]);
        for (size_t i = 1; i + 1 < way.size(); ++i)
            input->At(first + framesOf[i], rw::PointerEvent::Kind::Move, at + way[i]);
        input->At(first + framesOf.back(), rw::PointerEvent::Kind::Up, at + way.back());
        Play();
        host.Seconds(0.3);
        const TileList& tiles = board().GetCurrentTiles();
        for (size_t i = 0; i < tiles.size(); ++i) {
            if (tiles[i] == block) return static_cast<int>(i);
        }
        return -1;
    }
    // A straight drag of `movement` from the block's centre, down on one frame and then in even moves over
    // `frames` frames, the last of which also lifts the finger (as a real finger's last move and lift
    // arrive together).
    int CellAfterDrag(rw::Vec2 movement, int frames) {
        std::vector<rw::Vec2> way{{0, 0}};
        std::vector<int> at{0};
        for (int i = 1; i <= frames; ++i) {
            way.push_back(movement * (static_cast<float>(i) / static_cast<float>(frames)));
            at.push_back(i);
        }
        way.push_back(movement);
        at.push_back(frames);
        return CellOfBlockAfter(way, at);
    }
};

// The threshold is a third of the tile, 87 pixels across at 540 wide: 29 pixels.
TEST_F(QuickSwipe, ADragPastTheThresholdSlidesHoweverFewFramesItTakes) {
    struct Case {
        rw::Vec2 movement;
        int frames;
        int cell;  // where the block ends up: 12 when nothing slides
        const char* why;
    };
    const Case cases[] = {
        {{0, -20}, 1, 12, "short, in one frame"},
        {{0, -20}, 2, 12, "short, over two frames"},
        {{20, 0}, 3, 12, "short, over three frames"},
        {{-20, 0}, 6, 12, "short, over six frames"},
        {{0, -40}, 1, 7, "long, crossing in the frame the finger lifts"},
        {{0, 40}, 2, 17, "long over two frames, crossing in the frame the finger lifts"},
        {{-40, 0}, 3, 11, "long over three frames: 26.7 px before the last, crossing as it lifts"},
        {{40, 0}, 6, 13, "long over six frames, crossing before the lift"},
        {{40, -25}, 2, 13, "diagonal, mostly right"},
        {{-20, 45}, 3, 17, "diagonal, mostly down"},
        {{-30, -30}, 2, 7, "diagonal, a tie counts as vertical"},
        {{20, 15}, 2, 12, "diagonal, 25 px: short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(CellAfterDrag(c.movement, c.frames), c.cell);
    }
}

TEST_F(QuickSwipe, AFlickIsReadFromWhereTheFingerWentDownAlongItsWholeWay) {
    struct Case {
        std::vector<rw::Vec2> way;  // down, moves, up
        std::vector<int> frames;    // the frame of each event
        int cell;
        const char* why;
    };
    const Case cases[] = {
        {{{0, 0}, {15, 0}, {30, 0}, {45, 0}}, {0, 0, 0, 0}, 13, "down, two moves and up in one frame"},
        {{{0, 0}, {40, 0}, {40, 0}}, {0, 0, 1}, 13, "down and past the threshold in the press frame"},
        {{{0, 0}, {0, 35}, {0, 5}}, {0, 0, 0}, 17, "out past the threshold and back before the lift"},
        {{{0, 0}, {0, -20}, {0, -32}}, {0, 0, 2}, 7, "the press frame's move counts from the press"},
        {{{0, 0}, {0, 20}, {0, 20}}, {0, 0, 1}, 12, "short however it is split"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(CellOfBlockAfter(c.way, c.frames), c.cell);
    }
}

}  // namespace

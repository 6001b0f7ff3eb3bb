#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/TileLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "support/BoardSceneTest.h"

namespace {

// Movable blocks hemmed in on most sides: by the board's edge, a row's edge, other blocks, a wall and the
// entry post.
const BoardSceneTest::Step kHemmedIn = {
    "F E  IN  W E",  //  0  1  2  3  4
    "F F  F   E W",  //  5  6  7  8  9
    "W W  E   E W",  // 10 11 12 13 14
    "W E  E   E W",  // 15 16 17 18 19
    "W W  OUT W W",  // 20 21 22 23 24
};

class TouchFeedback : public BoardSceneTest {
  protected:
    float Threshold() { return board().swipeDetector->ThresholdPixels(); }
    float TilePixels() { return glm::distance(ScreenOf(12, 0), ScreenOf(13, 0)); }
    rw::Transform& Model(int index) {
        return TileAt(index, 0)->gameObject().GetComponentInChildren<rw::MeshRenderer>()->transform();
    }
    // Where the tile's picture is drawn against where its cell is, in screen pixels.
    rw::Vec2 DrawnOffset(int index) {
        return camera().WorldToScreen(Model(index).position()) - ScreenOf(index, 0);
    }
    // Where the object itself stands against its cell (its colliders go with it), in screen pixels.
    rw::Vec2 ObjectOffset(int index) {
        return camera().WorldToScreen(TileAt(index, 0)->transform().position()) - ScreenOf(index, 0);
    }
    bool HaloShown(int index) {
        for (rw::Transform* child : TileAt(index, 0)->transform().children())
            if (child->gameObject().name == TileLook::HALO) return child->gameObject().activeSelf();
        return false;
    }
    // The records of the step being played, by identity.
    std::vector<const Tile*> Records() {
        std::vector<const Tile*> records;
        for (const std::shared_ptr<Tile>& t : board().GetCurrentTiles())
            records.push_back(t.get());
        return records;
    }
};

// A third of the tile on screen: the same share of a tile on a small phone, a large one and a landscape
// window, where a fixed share of the screen's shorter side (27, 54 and 40 pixels) would not be.
TEST_F(TouchFeedback, TheSwipeThresholdIsAThirdOfTheTileOnScreen) {
    struct Case {
        int width, height;
        float tile;  // pixels across a cell in the play framing
        const char* why;
    };
    const Case cases[] = {
        {540, 960, 87.1f, "a small phone: the view's width is the board's"},
        {1080, 2340, 174.2f, "a tall phone: the same width, twice the pixels"},
        {1280, 800, 72.7f, "a landscape window: the view's height is what fits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        rw::Screen::width = c.width;
        rw::Screen::height = c.height;
        OpenStarted({OpenBlock()});
        EXPECT_NEAR(TilePixels(), c.tile, 0.2f);
        EXPECT_NEAR(Threshold(), c.tile / 3.0f, 0.1f);
        // The recogniser reads it: a drag a little short leaves the block, a little past slides it.
        const rw::Vec2 from = ScreenOf(12, 0);
        input->Drag(from, from + rw::Vec2(0.9f * Threshold(), 0.0f), 4);
        Play();
        host.Seconds(0.3);
        EXPECT_EQ(Rows()[2], "W E F E W");
        input->Drag(from, from + rw::Vec2(1.1f * Threshold(), 0.0f), 4);
        Play();
        host.Seconds(0.3);
        EXPECT_EQ(Rows()[2], "W E E F W");
    }
}

TEST_F(TouchFeedback, TheThresholdNeverDropsBelowItsMinimum) {
    rw::Screen::width = 90;
    rw::Screen::height = 160;
    OpenStarted({OpenBlock()});
    ASSERT_LT(TilePixels() / 3.0f, board().swipeDetector->minimumPixels);
    EXPECT_FLOAT_EQ(Threshold(), board().swipeDetector->minimumPixels);
}

// A swipe the board cannot take knocks the tile a few pixels that way and back; the object, the board's
// list, its records and the slide count stay as they were.
TEST_F(TouchFeedback, ABlockedSwipeBumpsTheTileAndMovesNothing) {
    struct Case {
        int index;
        const char* word;
        rw::Vec2 way;  // on screen
        const char* why;
    };
    const Case cases[] = {
        {0, "Up", {0, -1}, "off the top of the board"},
        {0, "Left", {-1, 0}, "before the first cell"},
        {5, "Left", {-1, 0}, "across the row's edge onto an empty cell"},
        {6, "Right", {1, 0}, "into a full block"},
        {6, "Down", {0, 1}, "into a wall"},
        {7, "Up", {0, -1}, "into the entry post"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        OpenStarted({kHemmedIn});
        const std::vector<std::string> rows = Rows();
        const std::vector<const Tile*> records = Records();
        const long slides = board().slidesBegun();
        const rw::Vec2 from = ScreenOf(c.index, 0);
        // Past the threshold over three frames, then held.
        input->Press(from);
        for (int i = 1; i <= 3; ++i)
            input->MoveTo(from + c.way * (0.6f * static_cast<float>(i) * Threshold()));
        float furthest = 0.0f, furthestSideways = 0.0f, objectMoved = 0.0f;
        for (int frame = 0; frame < 24; ++frame) {
            host.Frames(1);
            const rw::Vec2 drawn = DrawnOffset(c.index);
            furthest = std::max(furthest, glm::dot(drawn, c.way));
            furthestSideways = std::max(furthestSideways, std::abs(drawn.x * c.way.y - drawn.y * c.way.x));
            objectMoved = std::max(objectMoved, glm::length(ObjectOffset(c.index)));
        }
        EXPECT_GT(furthest, 3.0f) << "the bump shows";
        EXPECT_LT(furthest, 10.0f) << "a few pixels";
        EXPECT_LT(furthestSideways, 0.01f);
        EXPECT_LT(glm::length(DrawnOffset(c.index)), 0.01f) << "back in its cell after the bump, finger down";
        EXPECT_EQ(objectMoved, 0.0f);
        input->Release();
        Play();
        host.Seconds(0.3);
        EXPECT_EQ(Rows(), rows);
        EXPECT_EQ(Records(), records);
        EXPECT_EQ(board().slidesBegun(), slides);
        EXPECT_LT(glm::length(DrawnOffset(c.index)), 0.01f);
    }
}

// Held, the block lifts; dragged short, it leans toward the empty cell, never as far as the finger and
// never far; let go, it settles back in its cell and nothing has moved. A fixed tile does not lift.
TEST_F(TouchFeedback, AHeldTileLiftsLeansTowardAnEmptyCellAndSpringsBack) {
    OpenStarted({OpenBlock()});
    const std::vector<std::string> rows = Rows();
    const rw::Vec3 restScale = Model(12).localScale;
    const rw::Vec2 from = ScreenOf(12, 0);
    input->Press(from);
    host.Frames(12);
    EXPECT_GT(Model(12).localScale.x, restScale.x * 1.03f) << "lifted";
    EXPECT_TRUE(HaloShown(12));
    EXPECT_LT(glm::length(DrawnOffset(12)), 0.01f) << "a lift without a drag moves nothing";

    struct Step {
        rw::Vec2 drag;  // shares of the threshold
        rw::Vec2 way;   // where the block leans on screen
    };
    for (const Step& s :
         {Step{{0.5f, 0.0f}, {1, 0}}, Step{{0.95f, 0.2f}, {1, 0}}, Step{{-0.3f, -0.9f}, {0, -1}}}) {
        const rw::Vec2 finger = s.drag * Threshold();
        input->MoveTo(from + finger);
        host.Frames(2);
        const rw::Vec2 drawn = DrawnOffset(12);
        const float along = glm::dot(drawn, s.way);
        EXPECT_GT(along, 1.0f) << s.drag.x << "," << s.drag.y;
        EXPECT_LT(along, glm::dot(finger, s.way)) << "less than the finger";
        EXPECT_LT(along, 0.25f * TilePixels()) << "a fraction of a tile";
        EXPECT_LT(glm::length(drawn - s.way * along), 0.01f) << "along the drag's main axis only";
        EXPECT_EQ(ObjectOffset(12), rw::Vec2(0.0f));
    }
    input->Release();
    Play();
    host.Seconds(0.4);
    EXPECT_LT(glm::length(DrawnOffset(12)), 0.01f);
    EXPECT_FLOAT_EQ(Model(12).localScale.x, restScale.x);
    EXPECT_FALSE(HaloShown(12));
    EXPECT_EQ(Rows(), rows);

    // The wall at 10 is fixed: pressed and dragged toward the empty cell at 11, it stays as it is.
    const rw::Vec3 wallScale = Model(10).localScale;
    const rw::Vec2 wall = ScreenOf(10, 0);
    input->Press(wall).MoveTo(wall + rw::Vec2(0.8f * Threshold(), 0.0f));
    host.Frames(12);
    EXPECT_EQ(Model(10).localScale, wallScale);
    EXPECT_LT(glm::length(DrawnOffset(10)), 0.01f);
    input->Release();
    Play();
}

// A screwed block says no when pressed: a small shake from side to side that dies out, no lift, and a swipe
// moves nothing.
TEST_F(TouchFeedback, AFixedTileShakesWhenPressedAndNothingMoves) {
    Step screwed = OpenBlock();
    screwed[2] = "W E  F*  E W";
    OpenStarted({screwed});
    const std::vector<std::string> rows = Rows();
    const rw::Vec3 restScale = Model(12).localScale;
    const rw::Vec2 from = ScreenOf(12, 0);
    input->Press(from);
    for (int i = 1; i <= 3; ++i)
        input->MoveTo(from + rw::Vec2(0.6f * static_cast<float>(i) * Threshold(), 0.0f));
    float left = 0.0f, right = 0.0f, upDown = 0.0f, objectMoved = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        host.Frames(1);
        const rw::Vec2 drawn = DrawnOffset(12);
        left = std::min(left, drawn.x);
        right = std::max(right, drawn.x);
        upDown = std::max(upDown, std::abs(drawn.y));
        objectMoved = std::max(objectMoved, glm::length(ObjectOffset(12)));
        EXPECT_EQ(Model(12).localScale, restScale);
        EXPECT_FALSE(HaloShown(12));
    }
    EXPECT_GT(right, 0.5f);
    EXPECT_LT(left, -0.5f);
    EXPECT_LT(std::max(right, -left), 4.0f) << "small";
    EXPECT_LT(upDown, 0.01f);
    EXPECT_EQ(objectMoved, 0.0f);
    EXPECT_LT(glm::length(DrawnOffset(12)), 0.01f) << "still again";
    input->Release();
    Play();
    host.Seconds(0.3);
    EXPECT_EQ(Rows(), rows);
}

// Dragged toward a blocked side, the block does not lean: only an empty cell draws it.
TEST_F(TouchFeedback, ABlockedWayDrawsNoLean) {
    OpenStarted({kHemmedIn});
    const rw::Vec2 from = ScreenOf(6, 0);
    input->Press(from).MoveTo(from + rw::Vec2(0.8f * Threshold(), 0.0f));  // block 7 to the right
    host.Frames(6);
    EXPECT_LT(glm::length(DrawnOffset(6)), 0.01f);
    input->MoveTo(from + rw::Vec2(0.0f, -0.8f * Threshold()));  // the empty cell 1 above
    host.Frames(2);
    EXPECT_LT(DrawnOffset(6).y, -1.0f);
    input->Release();
    Play();
}

// Once the drag passes the threshold the slide goes on from where the block is drawn: the picture never
// steps back toward the cell it leaves, leads the gliding object by what is left of the lean, and lands in
// the new cell when the board's list changes.
TEST_F(TouchFeedback, ACommittedSlideGlidesOnFromWhereTheTileIsDrawn) {
    OpenStarted({OpenBlock()});
    const std::shared_ptr<Tile> block = board().GetTileByIndex(12);
    const rw::Vec2 from = ScreenOf(12, 0);
    const float start = from.x;
    input->Press(from);
    for (float share : {0.3f, 0.6f, 0.9f, 1.2f, 1.5f})
        input->MoveTo(from + rw::Vec2(share * Threshold(), 0.0f));
    float last = start;
    bool leaned = false, ahead = false;
    for (int frame = 0; frame < 20 && board().GetTileByIndex(13) != block; ++frame) {
        host.Frames(1);
        TileController* tile = TileAt(12, 0);
        if (!tile) break;
        const float x =
            camera()
                .WorldToScreen(
                    tile->gameObject().GetComponentInChildren<rw::MeshRenderer>()->transform().position())
                .x;
        EXPECT_GE(x, last - 0.01f) << "frame " << frame;
        leaned = leaned || (x > start + 1.0f && !board().IsSlideRunning());
        // The object glides from its cell as it always has; the picture keeps the lean's lead over it.
        ahead = ahead || (board().IsSlideRunning() &&
                          x > camera().WorldToScreen(tile->transform().position()).x + 1.0f);
        last = x;
    }
    EXPECT_TRUE(leaned) << "the block leaned before the slide began";
    EXPECT_TRUE(ahead) << "the slide went on from the lean";
    EXPECT_EQ(board().GetTileByIndex(13), block);
    EXPECT_LT(glm::length(DrawnOffset(13)), 0.01f) << "drawn in its new cell";
    input->Release();
    Play();
}

}  // namespace

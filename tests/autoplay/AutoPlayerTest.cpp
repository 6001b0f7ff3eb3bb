/*
 * Lets the automatic player work a pretend board through a real pointer and a real swipe detector.
 * The player presses where the board says a tile is, the detector turns the movement into a word,
 * and the board moves the tile by that word. The tests stand in for the rest of the game by
 * setting the global game state and the board's step and camera drift. They check the phase the
 * player reaches, the swipes heard and the text of a failure.
 */
#include "autoplay/AutoPlayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/Pointer.h"
#include "engine/input/SwipeDetector.h"
#include "game/DataState.h"
#include "support/ScriptedPointerTest.h"

namespace {

// Cells are numbered row by row, so the cell below is index + COLUMNS. Plans carry the same number
// in countColumn.
constexpr int32_t COLUMNS = 5;

// A board seen from the pointer's side: cells on a screen grid, the tiles that stand on them, and a real
// swipe detector. A swipe moves the pressed tile into the cell it names after a short glide, as the game
// does; `landSlides` false leaves every swipe without effect.
class FakeBoard final : public LevelProbe {
  public:
    bool InLevel() const override { return true; }
    int32_t CurrentStep() const override { return step; }
    bool IsSlideRunning() const override { return glideFrames > 0; }
    // There is no point to press while a glide runs or when the cell has no tile. The drift is
    // added because a moving camera shifts the tile on the screen.
    std::optional<rw::Vec2> TilePressPoint(int32_t index) const override {
        if (!tiles.count(index) || glideFrames > 0) return std::nullopt;
        return Point(index) + drift;
    }
    rw::Vec2 StartTapPoint() const override { return {270, 900}; }
    float SwipeThreshold() const override { return 27; }

    // Index 12 is column 2 of row 2, which gives the point (270, 300).
    static rw::Vec2 Point(int32_t index) {
        return {70.0f + 100.0f * static_cast<float>(index % COLUMNS),
                100.0f + 100.0f * static_cast<float>(index / COLUMNS)};
    }
    // The reverse of Point over six rows of five cells. A press must lie within one pixel of the
    // cell's point, so a press aimed at an outdated place hits nothing.
    std::optional<int32_t> CellAt(rw::Vec2 p) const {
        for (int32_t index = 0; index < 30; ++index)
            if (glm::distance(Point(index) + drift, p) < 1) return index;
        return std::nullopt;
    }

    // The frame's work: the press goes to the tile under it; a running glide ends.
    void Frame() {
        if (rw::Input::GetPointerDown()) {
            presses.push_back(rw::Input::pointerPosition());
            // The cell is kept after the press because the swipe's word comes in a later frame,
            // when the pointer has already moved away.
            pressed = CellAt(rw::Input::pointerPosition());
        }
        // onLanded is called once, in the frame in which the count reaches zero, and may be left
        // empty.
        if (glideFrames > 0 && --glideFrames == 0 && onLanded) onLanded();
    }
    void OnSwipe(const std::string& word) {
        // The swipe is noted before it is judged, so tests also see those without effect; -1
        // stands for a press that hit no cell.
        heard.emplace_back(pressed.value_or(-1), word);
        if (!landSlides || !pressed || !tiles.count(*pressed)) return;
        const std::map<std::string, int32_t> offsets = {
            {"Up", -COLUMNS}, {"Down", COLUMNS}, {"Left", -1}, {"Right", 1}};
        // The tile changes cells at once, for example 7 "Up" to 2, but the glide count keeps it
        // from being pressed until it has landed.
        tiles.erase(*pressed);
        tiles.insert(*pressed + offsets.at(word));
        glideFrames = 9;  // 0.15 s
    }

    // The board never changes the step itself; a test sets it to play the part of the game moving
    // on.
    int32_t step = 0;
    std::set<int32_t> tiles;
    rw::Vec2 drift{0, 0};  // where the camera has the board
    bool landSlides = true;
    int glideFrames = 0;
    std::function<void()> onLanded;
    std::optional<int32_t> pressed;
    std::vector<rw::Vec2> presses;
    std::vector<std::pair<int32_t, std::string>> heard;
};

class AutoPlayerTest : public ScriptedPointerTest {
  protected:
    // The game state is global, so it is reset both before and after a test to keep one result
    // from reaching the next.
    void SetUp() override {
        ScriptedPointerTest::SetUp();
        DataState::Reset();
        host.Load("board", [&](rw::Scene& s) {
            detector = s.CreateGameObject("swipe")->AddComponent<rw::SwipeDetector>();
        });
        detector->Subscribe([this](const std::string& word) { board.OnSwipe(word); });
    }
    void TearDown() override { DataState::Reset(); }

    // Ticks the player and the frame until it finishes or `frames` have run.
    void Run(AutoPlayer& player, int frames) {
        // The order matters. The player sets the pointer, the frame lets the detector see it and
        // send its word, and the board then notes a new press or advances the glide. A finished
        // player stops the loop early.
        for (int i = 0; i < frames && !player.Finished(); ++i) {
            player.Tick();
            host.Frames(1);
            board.Frame();
        }
    }
    static LevelPlan Plan(std::vector<std::vector<Slide>> steps) {
        LevelPlan plan;
        plan.steps = std::move(steps);
        plan.countColumn = COLUMNS;
        return plan;
    }

    FakeBoard board;
    rw::SwipeDetector* detector = nullptr;
};

TEST_F(AutoPlayerTest, TapsToStartThenSwipesEachSlideOfEachStepAndWaitsForTheResult) {
    // Tile 12 is in no slide of the plan and must be left alone.
    board.tiles = {7, 11, 12, 13, 18};
    const LevelPlan plan = Plan({
        {{7, DirectionType::UP}, {11, DirectionType::LEFT}, {13, DirectionType::RIGHT}},
        {{18, DirectionType::DOWN}},
    });
    AutoPlayer player(*input, board, plan);
    int landed = 0;
    // Reaching the rolling state is the game's sign that the track is complete; the player waits
    // for it after the last slide of a step.
    board.onLanded = [&] {
        // The third slide completes step 1's track and the fourth step 2's.
        if (++landed == 3 || landed == 4) DataState::GameState = GameState::IS_ROLLING;
    };
    Run(player, 600);
    EXPECT_EQ(player.phase(), AutoPlayer::Phase::ROLLING);
    EXPECT_EQ(landed, 3);
    // The balls are caught: the board goes on to step 2, whose tiles stand still again only after the
    // camera glide.
    board.step = 1;
    board.tiles = {18};
    DataState::GameState = GameState::IN_GAME;
    for (int i = 0; i < 30; ++i) {
        // The drift runs from -300 to -10 in steps of 10 pixels, so the tile is in a new place
        // each frame and must not be pressed, although the game is already back in play.
        board.drift = {0, -10.0f * static_cast<float>(30 - i)};
        Run(player, 1);
    }
    EXPECT_EQ(board.heard.size(), 3u);
    board.drift = {0, 0};
    Run(player, 300);
    EXPECT_EQ(landed, 4);
    EXPECT_EQ(player.phase(), AutoPlayer::Phase::ROLLING);
    DataState::GameState = GameState::IS_WINNING;
    Run(player, 60);
    // IS_WINNING is not yet the result: the player goes on waiting until the state is
    // END_GAME_WIN.
    EXPECT_EQ(player.phase(), AutoPlayer::Phase::ROLLING);
    DataState::GameState = GameState::END_GAME_WIN;
    Run(player, 2);
    EXPECT_EQ(player.phase(), AutoPlayer::Phase::WON);

    ASSERT_FALSE(board.presses.empty());
    EXPECT_EQ(board.presses.front(), board.StartTapPoint());
    const std::vector<std::pair<int32_t, std::string>> expected = {
        {7, "Up"}, {11, "Left"}, {13, "Right"}, {18, "Down"}};
    EXPECT_EQ(board.heard, expected);
    // The start tap is a press but not a swipe, so it is missing from this count.
    EXPECT_EQ(player.swipes(), 4);
    EXPECT_TRUE(player.failure().empty());
}

TEST_F(AutoPlayerTest, TheStartTapComesFirstAndTheFirstSlideWaitsForTheMenuToGo) {
    board.tiles = {7};
    AutoPlayer player(*input, board, Plan({{{7, DirectionType::DOWN}}}));
    Run(player, 50);  // 0.83 s: the main menu is still leaving
    // The single press is the start tap.
    EXPECT_EQ(board.presses.size(), 1u);
    EXPECT_TRUE(board.heard.empty());
    Run(player, 40);
    EXPECT_EQ(board.heard, (std::vector<std::pair<int32_t, std::string>>{{7, "Down"}}));
}

TEST_F(AutoPlayerTest, ATileIsPressedOnlyOnceItHoldsStill) {
    board.tiles = {12};
    AutoPlayerOptions options;
    options.startTap = false;
    AutoPlayer player(*input, board, Plan({{{12, DirectionType::RIGHT}}}), options);
    for (int i = 0; i < 40; ++i) {
        // The tile moves 0.2 pixels a frame, from 8 down to 0.2. Rounding to whole pixels, or
        // allowing a pixel of movement between frames, would take it for still.
        board.drift = {0, 0.2f * static_cast<float>(40 - i)};  // easing in: under a pixel a frame
        Run(player, 1);
    }
    EXPECT_TRUE(board.presses.empty());
    board.drift = {0, 0};
    Run(player, 20);
    ASSERT_EQ(board.presses.size(), 1u);
    EXPECT_EQ(board.presses[0], FakeBoard::Point(12));
    EXPECT_EQ(board.heard, (std::vector<std::pair<int32_t, std::string>>{{12, "Right"}}));
}

TEST_F(AutoPlayerTest, ASlideThatNeverLandsIsSwipedAgainThenReportedStuck) {
    board.tiles = {6};
    board.landSlides = false;
    AutoPlayerOptions options;
    options.startTap = false;
    AutoPlayer player(*input, board, Plan({{{6, DirectionType::UP}}}), options);
    // 1800 frames are 30 seconds at 60 frames a second, room for all the attempts; the loop ends
    // sooner once the player gives up.
    Run(player, 60 * 30);
    EXPECT_EQ(player.phase(), AutoPlayer::Phase::STUCK);
    EXPECT_EQ(board.heard.size(), static_cast<size_t>(options.swipeAttempts));
    // The message counts slides and steps from 1, but the cell is the board's own index.
    EXPECT_NE(player.failure().find("slide 1 of step 1 (cell 6 UP)"), std::string::npos) << player.failure();
}

TEST_F(AutoPlayerTest, StuckWhenThereIsNoTileToPressOrTheTrackStaysIncomplete) {
    AutoPlayerOptions options;
    options.startTap = false;
    {
        // With no tile on the board there is never a point to press, so the player gives up
        // without a swipe.
        board.tiles = {};
        AutoPlayer player(*input, board, Plan({{{3, DirectionType::DOWN}}}), options);
        Run(player, 60 * 30);
        EXPECT_EQ(player.phase(), AutoPlayer::Phase::STUCK);
        EXPECT_NE(player.failure().find("no tile to press"), std::string::npos) << player.failure();
    }
    {
        // The slide lands this time, but nothing sets the rolling state afterwards, so the player
        // waits in vain for the track to be complete.
        board.tiles = {3};
        AutoPlayer player(*input, board, Plan({{{3, DirectionType::DOWN}}}), options);
        Run(player, 60 * 30);
        EXPECT_EQ(player.phase(), AutoPlayer::Phase::STUCK);
        EXPECT_NE(player.failure().find("not complete"), std::string::npos) << player.failure();
    }
}

}  // namespace

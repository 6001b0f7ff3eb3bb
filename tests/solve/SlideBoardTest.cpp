/*
 * Checks the compact SlideBoard against the board's own grid and on small hand-made steps. The
 * random test builds both from one tile list, compares them, then makes the same slide on each, so
 * a difference stops the test at the layout where it first shows. The others cover which cells get
 * a slot, which tiles share a kind, and what a refused board means for the solver.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "SolverFixtures.h"
#include "solve/SlideBoard.h"

namespace {

// Must be in ascending enum order: the expected slides are gathered in this order and never
// sorted, while the offered ones are sorted with `Before`.
constexpr DirectionType kDirections[] = {DirectionType::UP, DirectionType::DOWN, DirectionType::LEFT,
                                         DirectionType::RIGHT};

bool Before(const Slide& a, const Slide& b) {
    return a.index != b.index ? a.index < b.index : a.direction < b.direction;
}

// Along random walks, the compact board offers exactly the slides the slide rule allows on the real grid,
// reaches the same layouts, and judges the track as the board does.
TEST(SlideBoard, AgreesWithTheSlideRuleAndTheTrackRule) {
    std::mt19937 random(7);
    for (int board = 0; board < 20; ++board) {
        const TileList tiles = StepFromRows(RandomStepRows(random, 3));
        const auto compact = SlideBoard::FromTiles(tiles, 5);
        ASSERT_TRUE(compact);
        BoardGrid grid(5, DeepCopy(tiles));
        SlideBoard::State state = compact->initialState();
        for (int move = 0; move < 60; ++move) {
            ASSERT_EQ(FormatStep(compact->ToTiles(state), 5), FormatStep(grid.GetCurrentTiles(), 5));
            ASSERT_EQ(compact->IsSolved(state), grid.PathIsGood());
            ASSERT_EQ(compact->TrackCells(state), grid.GetTrackCells());

            std::vector<Slide> expected;
            for (int32_t i = 0; i < 25; ++i) {
                for (DirectionType d : kDirections) {
                    if (CanSlide(grid, i, d)) expected.push_back({i, d});
                }
            }
            std::vector<std::pair<Slide, SlideBoard::State>> offered;
            compact->ForEachSlide(state, [&](SlideBoard::State next, const Slide& s) {
                offered.push_back({s, next});
            });
            std::vector<Slide> slides;
            for (const auto& o : offered)
                slides.push_back(o.first);
            std::sort(slides.begin(), slides.end(), Before);
            ASSERT_EQ(slides, expected);
            // A board with no slide left ends its walk here, as the pick below would divide by
            // zero.
            if (offered.empty()) break;

            const auto& [slide, next] = offered[random() % offered.size()];
            ApplySlide(grid, slide.index, SlideTarget(grid, slide.index, slide.direction));
            state = next;
        }
    }
}

TEST(SlideBoard, TilesOfAnAreaWithoutEmptyCellsAreKeptAside) {
    // The area of cells 5, 6, 10 and 11 holds no empty cell, so nothing there can ever move.
    const auto board = SlideBoard::FromTiles(Step({"W W IN W W", "V F F* E E", "F H OUT W W"}), 5);
    ASSERT_TRUE(board);
    // The fixed block at cell 7 cuts cells 8 and 9 off from the V and F, so those two empty cells
    // are the slots.
    EXPECT_EQ(board->slotCount(), 2);
    EXPECT_EQ(board->slotOf(5), -1);
    EXPECT_EQ(board->slotOf(8), 0);
    EXPECT_EQ(board->kinds().size(), 1u);  // only the empty kind
}

TEST(SlideBoard, IdenticalTilesShareAKindAndDoorsSetThemApart) {
    const auto board =
        SlideBoard::FromTiles(Step({"W IN W W W", "V V V:x2 V:x2 V:x3", "E E E E E", "W OUT W W W"}), 5);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->kinds().size(), 4u);  // empty, V, V:x2, V:x3
    EXPECT_EQ(board->KindAt(board->initialState(), board->slotOf(5)),
              board->KindAt(board->initialState(), board->slotOf(6)));
    // Cell 5 is row 1, column 0 and cell 14 is row 2, column 4: 1 + 4 = 5.
    EXPECT_EQ(board->distance(board->slotOf(5), board->slotOf(14)), 5);
}

TEST(SlideBoard, AStepTooLargeForTheCompactFormIsRefused) {
    std::vector<std::string> rows;
    for (int r = 0; r < 6; ++r) {
        std::string row;
        for (int c = 0; c < 5; ++c)
            row += (c ? " H:x" : "H:x") + std::to_string(r * 5 + c + 2);
        rows.push_back(row);
    }
    // The rows above hold 25 different doors, x2 to x26. The empty row gives them room to move, so
    // they cannot be kept aside like the tiles in the earlier test.
    rows[5] = "E E E E E";
    EXPECT_FALSE(SlideBoard::FromTiles(StepFromRows(rows), 5));
    // A refusal says nothing about whether a solution exists, so the verdict is not NO.
    EXPECT_EQ(SolveStep(StepFromRows(rows), 5, 10).solvable, Verdict::NOT_PROVEN);
}

}  // namespace

#include "solve/LevelHints.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>

#include "SolverFixtures.h"
#include "levels/LevelCatalogue.h"
#include "solve/BreadthFirstSearch.h"
#include "solve/LevelSolver.h"
#include "solve/RandomSlides.h"
#include "solve/SlideText.h"

namespace {

// Balls the best play of the steps after `step` brings to the collector, from `balls` leaving it.
int32_t BestFrom(const DataLevel& level, size_t step, int32_t balls) {
    for (size_t s = step + 1; s < level.tilesSteps.size(); ++s) {
        const StepAnswer answer = SolveStep(level.tilesSteps[s], level.countColumn, balls);
        balls = answer.best ? answer.best->balls : 0;
    }
    return balls;
}

TEST(LevelHints, FromTheStartOfEveryEntryTheyWinThreeStarsInTheFewestSlides) {
    for (int entry = 0; entry < LevelCatalogue::COUNT; ++entry) {
        SCOPED_TRACE("entry " + std::to_string(entry));
        const DataLevel level = LevelCatalogue::Build(entry);
        const LevelAnswer solved = SolveLevel(level);
        LevelHints hints(level);
        const HintPlay play = FollowHints(hints, 0, level.tilesSteps[0], level.countStartBalls);
        ASSERT_TRUE(play.complete);
        EXPECT_EQ(play.stars, 3);
        ASSERT_EQ(play.slides.size(), level.tilesSteps.size());
        int32_t arriving = level.countStartBalls;
        for (size_t s = 0; s < play.slides.size(); ++s) {
            const StepAnswer step = SolveStep(level.tilesSteps[s], level.countColumn, arriving);
            ASSERT_TRUE(step.fewest && step.best);
            // The solver's best track is one of three stars, so the hints never take more slides; when its
            // nearest track also gives three stars, they take exactly as many.
            EXPECT_LE(play.slides[s].size(), step.best->slides.size()) << "step " << s;
            if (StarsForBalls(BestFrom(level, s, step.fewest->balls), level.countBallsRequired) == 3) {
                EXPECT_EQ(play.slides[s].size(), step.fewest->slides.size()) << "step " << s;
            }
            // The next step receives what the track the hints completed passes on.
            BoardGrid grid(level.countColumn, level.tilesSteps[s]);
            for (const Slide& slide : play.slides[s])
                ApplySlide(grid, slide.index, SlideTarget(grid, slide.index, slide.direction));
            ASSERT_TRUE(grid.PathIsGood());
            arriving = hints.For(static_cast<int>(s), grid.GetCurrentTiles(), arriving).balls;
        }
        EXPECT_EQ(play.balls, arriving);
        EXPECT_GE(play.balls, 3 * level.countBallsRequired);
        EXPECT_EQ(solved.stars, 3);
    }
}

// On boards small enough to visit every layout, the hint's path is as long as the nearest track, among
// all the reachable ones, that gives the most stars any of them gives.
TEST(LevelHints, AgreeWithTheBreadthFirstReferenceOnRandomOneStepLevels) {
    std::mt19937 random(31);
    int compared = 0, notNearest = 0;
    for (int i = 0; i < 600; ++i) {
        const TileList tiles = RandomScrambledStep(random, 2 + i % 2, 4 + i % 6);
        const int32_t arriving = 1 + static_cast<int32_t>(random() % 12);
        const std::optional<SlideBoard> board = SlideBoard::FromTiles(tiles, 5);
        ASSERT_TRUE(board);
        if (board->IsSolved(board->initialState())) continue;
        const BreadthFirstResult reference = SearchAllLayouts(*board, 40'000);
        if (!reference.complete || reference.tracks.empty()) continue;
        int32_t most = 0;
        for (const ReachedTrack& track : reference.tracks)
            most = std::max(most, CountBallsThroughDoors(arriving, track.doors));
        if (most < 3) continue;
        // Three stars need a third of the most balls, rounded down: some tracks may fall short of it.
        const int32_t required = most / 3;
        size_t nearest = SIZE_MAX, nearestAny = SIZE_MAX;
        for (const ReachedTrack& track : reference.tracks) {
            nearestAny = std::min(nearestAny, track.path.size());
            if (CountBallsThroughDoors(arriving, track.doors) >= 3 * required)
                nearest = std::min(nearest, track.path.size());
        }
        LevelHints hints(DataLevel(ThemeType::CLASSIC, 5, arriving, required, {DeepCopy(tiles)}));
        const Hint hint = hints.For(0, tiles, arriving);
        ASSERT_EQ(hint.status, Hint::Status::SLIDE) << i;
        EXPECT_EQ(hint.path.size(), nearest) << i;
        EXPECT_EQ(hint.stars, 3);
        EXPECT_GE(hint.balls, 3 * required);
        ++compared;
        if (nearest > nearestAny) ++notNearest;
    }
    EXPECT_GT(compared, 50);
    // Boards where the nearest track is not a three-star one are where the hint has to look further.
    EXPECT_GT(notNearest, 10);
}

// From boards that random slides made of each step's start, following the hints one slide at a time
// shortens the way by exactly one slide each time and still ends with three stars. The hint after a
// followed one comes from the path already found; a search afresh from each board must agree on its
// length.
TEST(LevelHints, FromScrambledBoardsEachHintIsOneSlideNearerThreeStars) {
    std::mt19937 random(7);
    for (int entry = 0; entry < LevelCatalogue::COUNT; ++entry) {
        const DataLevel level = LevelCatalogue::Build(entry);
        LevelHints hints(level);
        int32_t arriving = level.countStartBalls;
        for (size_t s = 0; s < level.tilesSteps.size(); ++s) {
            SCOPED_TRACE("entry " + std::to_string(entry) + " step " + std::to_string(s));
            TileList tiles = level.tilesSteps[s];
            PlayRandomSlides(tiles, level.countColumn, 30, random);
            BoardGrid grid(level.countColumn, tiles);
            // Knows what the later steps need; searches afresh from any board but the start's follower.
            LevelHints primed = hints;
            primed.For(static_cast<int>(s), level.tilesSteps[s], arriving);
            Hint hint = hints.For(static_cast<int>(s), grid.GetCurrentTiles(), arriving);
            int freshChecks = 0;
            ASSERT_EQ(hint.status, Hint::Status::SLIDE);
            EXPECT_EQ(hint.stars, 3);
            while (hint.status == Hint::Status::SLIDE) {
                const size_t left = hint.path.size();
                const Slide slide = *hint.next();
                ASSERT_TRUE(CanSlide(grid, slide.index, slide.direction));
                ApplySlide(grid, slide.index, SlideTarget(grid, slide.index, slide.direction));
                hint = hints.For(static_cast<int>(s), grid.GetCurrentTiles(), arriving);
                if (hint.status == Hint::Status::SLIDE) {
                    ASSERT_EQ(hint.path.size(), left - 1);
                    if (++freshChecks > 3) continue;  // a few per step: each is a whole search
                    LevelHints fresh = primed;
                    ASSERT_EQ(fresh.For(static_cast<int>(s), grid.GetCurrentTiles(), arriving).path.size(),
                              left - 1);
                }
            }
            ASSERT_EQ(hint.status, Hint::Status::COMPLETE);
            arriving = hint.balls;
        }
        EXPECT_GE(arriving, 3 * level.countBallsRequired) << "entry " << entry;
    }
}

// A crowded board: level 9's first step after 30 slides, five empty cells among nine blocks, both target
// tracks through the bottom row that the blocks fill. The fewest slides to three stars are 25, beyond what
// the fastest search reaches within its limit of layouts; the hint still finds them, and the hint after its
// first slide is the rest of its path.
TEST(LevelHints, OnACrowdedBoardTheHintIsStillTheFewestSlides) {
    const DataLevel level = LevelCatalogue::Build(8);
    std::string error;
    const std::optional<std::vector<Slide>> scramble = ParseSlides(
        "6:DOWN,8:DOWN,13:DOWN,5:RIGHT,9:LEFT,8:DOWN,11:RIGHT,10:RIGHT,15:DOWN,11:LEFT,16:LEFT,7:RIGHT,"
        "8:RIGHT,12:LEFT,10:UP,11:DOWN,15:UP,6:RIGHT,7:LEFT,13:LEFT,12:UP,7:RIGHT,8:LEFT,14:LEFT,13:RIGHT,"
        "16:LEFT,15:RIGHT,9:LEFT,14:LEFT,13:LEFT",
        error);
    ASSERT_TRUE(scramble) << error;
    BoardGrid grid(level.countColumn, DeepCopy(level.tilesSteps[0]));
    for (const Slide& slide : *scramble) {
        ASSERT_TRUE(CanSlide(grid, slide.index, slide.direction));
        ApplySlide(grid, slide.index, SlideTarget(grid, slide.index, slide.direction));
    }
    LevelHints hints(level);
    const Hint hint = hints.For(0, grid.GetCurrentTiles(), level.countStartBalls);
    ASSERT_EQ(hint.status, Hint::Status::SLIDE);
    EXPECT_GT(hint.states, SolverOptions{}.stateLimit);
    EXPECT_EQ(hint.path.size(), 25u);
    EXPECT_EQ(hint.stars, 3);

    const Slide first = hint.path.front();
    ApplySlide(grid, first.index, SlideTarget(grid, first.index, first.direction));
    const Hint next = hints.For(0, grid.GetCurrentTiles(), level.countStartBalls);
    ASSERT_EQ(next.status, Hint::Status::SLIDE);
    EXPECT_EQ(next.path, std::vector<Slide>(hint.path.begin() + 1, hint.path.end()));
    for (const Slide& slide : next.path) {
        ASSERT_FALSE(grid.PathIsGood());
        ASSERT_TRUE(CanSlide(grid, slide.index, slide.direction));
        ApplySlide(grid, slide.index, SlideTarget(grid, slide.index, slide.direction));
    }
    EXPECT_TRUE(grid.PathIsGood());
    const Hint done = hints.For(0, grid.GetCurrentTiles(), level.countStartBalls);
    EXPECT_EQ(done.status, Hint::Status::COMPLETE);
    EXPECT_EQ(done.balls, hint.balls);
}

TEST(LevelHints, AimLowerWhenTheBallsThatArrivedAllowNoMoreAndSayWhenNothingWins) {
    const DataLevel level = LevelCatalogue::Build(0);
    LevelHints hints(level);
    const int32_t required = level.countBallsRequired;
    // Entry 0 doubles the balls on its one step: 15 balls give 30, three times its 10.
    struct Case {
        int32_t arriving;
        Hint::Status status;
        int stars;
    } cases[] = {{15, Hint::Status::SLIDE, 3},
                 {10, Hint::Status::SLIDE, 2},
                 {5, Hint::Status::SLIDE, 1},
                 {4, Hint::Status::NONE, 0},
                 {0, Hint::Status::NONE, 0}};
    ASSERT_EQ(required, 10);
    for (const Case& c : cases) {
        const Hint hint = hints.For(0, level.tilesSteps[0], c.arriving);
        EXPECT_EQ(hint.status, c.status) << c.arriving;
        EXPECT_EQ(hint.stars, c.stars) << c.arriving;
    }
}

TEST(FewestBallsGiving, InvertsTheDoorArithmetic) {
    using D = DoorSpec;
    const D x3{DoorType::MULTIPLICATION, 3}, minus5{DoorType::SUBSTRACTION, 5},
        x1{DoorType::MULTIPLICATION, 1};
    struct Case {
        int32_t needed;
        std::vector<DoorSpec> doors;
        std::optional<int32_t> fewest;
    } cases[] = {
        {30, {}, 30},
        {30, {x3}, 10},
        {31, {x3}, 11},
        {30, {minus5, x3}, 15},
        {30, {x3, minus5}, 12},
        {0, {minus5}, 0},
        {7, {x1}, 7},
        {INT32_MAX, {x3}, INT32_MAX / 3 + 1},
        {INT32_MAX, {minus5}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FewestBallsGiving(c.needed, c.doors), c.fewest) << c.needed;
}

TEST(ParseSlides, ReadsIndexAndDirectionPairsAndSaysWhichItemIsWrong) {
    std::string error;
    const auto slides = ParseSlides("13:LEFT, 7:UP,0:DOWN", error);
    ASSERT_TRUE(slides);
    const std::vector<Slide> expected{
        {13, DirectionType::LEFT}, {7, DirectionType::UP}, {0, DirectionType::DOWN}};
    EXPECT_EQ(*slides, expected);
    EXPECT_TRUE(ParseSlides("", error)->empty());
    for (const char* bad :
         {"13", "13:left", "-1:UP", "x:UP", "13:LEFT,", "13:LEFT,,7:UP", "99999999999:UP"}) {
        error.clear();
        EXPECT_FALSE(ParseSlides(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

}  // namespace

#include <gtest/gtest.h>

#include "levels/LevelCatalogue.h"
#include "levels/LevelFile.h"
#include "solve/LevelRating.h"

namespace {

// Entry 0: one slide (V:x2 left) completes the only track, 15 x 2 = 30 balls for 10 required.
// Entry 1: step 1 takes V:x2 or V:x8 into the gap (one slide either way), step 2 one slide to its x5
// track: 9 x 8 x 5 = 360 lights three stars, 9 x 2 x 5 = 90 of 100 loses, and both take two slides.
TEST(LevelRating, TwoCatalogueEntriesWhoseNumbersAreKnown) {
    struct Case {
        int entry;
        int threeStars, fewest, decoys, quickestStars, difficulty;
    };
    for (const Case& c : {Case{0, 1, 1, 0, 3, 1}, Case{1, 2, 2, 1, 0, 4}}) {
        const LevelRating rating = RateLevel(LevelCatalogue::Build(c.entry));
        EXPECT_TRUE(rating.proven) << c.entry;
        EXPECT_EQ(rating.slidesToThreeStars, c.threeStars) << c.entry;
        EXPECT_EQ(rating.slidesToComplete, c.fewest) << c.entry;
        EXPECT_EQ(rating.decoys, c.decoys) << c.entry;
        EXPECT_EQ(rating.quickestStars, c.quickestStars) << c.entry;
        EXPECT_EQ(rating.difficulty, c.difficulty) << c.entry;
    }
}

DataLevel Read(const std::string& text) {
    const LevelFile::Reading reading = LevelFile::ReadText(text, "t.txt");
    EXPECT_TRUE(reading.ok());
    return reading.pack.Build(0);
}

// A step already complete as dealt has its one track at no slide; a step whose track passes no ball ends
// the level there, as one losing track, whatever the steps after it could do.
TEST(LevelRating, ADealtTrackAndATrackThatLosesEverything) {
    const LevelRating dealt =
        RateLevel(Read("level theme WOOD start 4 required 4 columns 3\n"
                       "step\nW IN W\nF V:x3 F\nW OUT W\n"));
    ASSERT_EQ(dealt.steps.size(), 1u);
    ASSERT_EQ(dealt.steps[0].size(), 1u);
    EXPECT_EQ(dealt.slidesToComplete, 0);
    EXPECT_EQ(dealt.slidesToThreeStars, 0);

    // Step 1: one slide brings V:-9, which absorbs all five balls, or V:x2 under the entry. Step 2: one slide
    // brings V:x3 or a plain V.
    const LevelRating lost =
        RateLevel(Read("level theme WOOD start 5 required 10 columns 4\n"
                       "step\nW IN W W\nV:-9 E V:x2 F\nW OUT W W\n"
                       "step\nW IN W W\nV:x3 E V F\nW OUT W W\n"));
    EXPECT_TRUE(lost.proven);
    EXPECT_EQ(lost.bestBalls, 30);
    EXPECT_EQ(lost.slidesToComplete, 1);  // the -9 door: the level is lost at step 1
    EXPECT_EQ(lost.quickestStars, 0);
    // Lost at step 1 (once, not once per track of step 2), and x2 then the plain V: 10 balls, one star.
    EXPECT_EQ(lost.decoys, 2);
    EXPECT_EQ(lost.slidesToThreeStars, 2);
}

}  // namespace

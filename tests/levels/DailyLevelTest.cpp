#include <gtest/gtest.h>

#include <set>

#include "levels/DailyLevel.h"
#include "levels/LevelFile.h"
#include "solve/LevelRating.h"

namespace {

using DailyLevel::Index;

// Consecutive days across a month's end, a year's end and a leap day: each day a new level, Monday the
// first of its weekday's run and Sunday the last, one level further on each week.
TEST(DailyLevel, TheIndexFollowsTheWeekdayAcrossMonthsAndYears) {
    struct Case {
        CivilDate date;
        int weekday;
    };
    const Case cases[] = {
        {{2027, 1, 31}, 6}, {{2027, 2, 1}, 0}, {{2026, 12, 31}, 3}, {{2027, 1, 1}, 4},   {{2028, 2, 28}, 0},
        {{2028, 2, 29}, 1}, {{2028, 3, 1}, 2}, {{1970, 1, 5}, 0},   {{1969, 12, 31}, 2}, {{2000, 2, 29}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DailyLevel::Weekday(c.date), c.weekday) << DailyLevel::DateText(c.date);

    // 366 levels: the Monday and Tuesday runs hold 53, the others 52.
    EXPECT_EQ(Index({1970, 1, 5}), 0);
    EXPECT_EQ(Index({1970, 1, 6}), 53);
    EXPECT_EQ(Index({1970, 1, 7}), 106);
    EXPECT_EQ(Index({1970, 1, 11}), 314);
    EXPECT_EQ(Index({1970, 1, 12}), 1);
    std::set<int> seen;
    int64_t day = DailyLevel::DaysFromCivil({2026, 12, 1});
    for (int i = 0; i < 364; ++i, ++day) {
        const CivilDate date = DailyLevel::CivilFromDays(day);
        EXPECT_EQ(DailyLevel::DaysFromCivil(date), day);
        const int index = Index(date);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 366);
        seen.insert(index);
        // Within a week the runs rise: a day's level lies after the day before's, but on Mondays.
        if (DailyLevel::Weekday(date) != 0) {
            EXPECT_GT(index, Index(DailyLevel::CivilFromDays(day - 1))) << DailyLevel::DateText(date);
        }
    }
    EXPECT_EQ(seen.size(), 364u) << "no level comes back within 52 weeks";
}

TEST(DailyLevel, TheStreakGrowsOnlyFromTheDayBefore) {
    using DailyLevel::AfterWin;
    using DailyLevel::Progress;
    struct Case {
        const char* what;
        Progress before;
        CivilDate won;
        bool counted;
        const char* last;
        int32_t streak;
    };
    const Case cases[] = {
        {"a first win", {"", 0}, {2027, 1, 4}, true, "2027-01-04", 1},
        {"the day after, across a month", {"2027-01-31", 4}, {2027, 2, 1}, true, "2027-02-01", 5},
        {"the day after, across a year", {"2026-12-31", 9}, {2027, 1, 1}, true, "2027-01-01", 10},
        {"the day after a leap day", {"2028-02-29", 2}, {2028, 3, 1}, true, "2028-03-01", 3},
        {"a day missed", {"2027-01-02", 6}, {2027, 1, 4}, true, "2027-01-04", 1},
        {"the same day again", {"2027-01-04", 3}, {2027, 1, 4}, false, "2027-01-04", 3},
        {"a clock moved back a day", {"2027-01-04", 3}, {2027, 1, 3}, false, "2027-01-04", 3},
        {"a clock moved back a year", {"2027-01-04", 3}, {2026, 1, 5}, false, "2027-01-04", 3},
        {"a damaged date", {"2027-13-45", 8}, {2027, 1, 4}, true, "2027-01-04", 1},
    };
    for (const Case& c : cases) {
        bool counted = !c.counted;
        const Progress after = AfterWin(c.before, c.won, counted);
        EXPECT_EQ(counted, c.counted) << c.what;
        EXPECT_EQ(after.last, c.last) << c.what;
        EXPECT_EQ(after.streak, c.streak) << c.what;
    }
    // The button's streak: alive on the day of the last win and the day after, gone later; a clock
    // moved back shows the saved streak but cannot grow it (above).
    const Progress three{"2027-01-04", 3};
    EXPECT_EQ(DailyLevel::StreakOn(three, {2027, 1, 4}), 3);
    EXPECT_EQ(DailyLevel::StreakOn(three, {2027, 1, 5}), 3);
    EXPECT_EQ(DailyLevel::StreakOn(three, {2027, 1, 6}), 0);
    EXPECT_TRUE(DailyLevel::WonOn(three, {2027, 1, 4}));
    EXPECT_FALSE(DailyLevel::WonOn(three, {2027, 1, 5}));
}

TEST(DailyLevel, DatesReadBackAndOnlyRealOnesRead) {
    EXPECT_EQ(DailyLevel::DateText({2027, 1, 4}), "2027-01-04");
    EXPECT_EQ(DailyLevel::ParseDate("2028-02-29"), (CivilDate{2028, 2, 29}));
    for (const char* bad :
         {"", "2027-02-29", "2027-00-10", "2027-1-4", "2027-01-04x", "20270104", "abcd-ef-gh"})
        EXPECT_FALSE(DailyLevel::ParseDate(bad)) << bad;
}

// Every level of the built-in pack reads, is proven by the solver, lights three stars with a decoy on the
// way, and each week's runs rise in difficulty from Monday to Sunday.
TEST(DailyPack, EveryLevelReadsAndIsProven) {
    const LevelFile::Reading reading = LevelFile::ReadText(DailyLevel::PackText(), "daily-levels.txt");
    ASSERT_TRUE(reading.ok()) << LevelFile::Describe("daily-levels.txt", reading.errors.front());
    ASSERT_EQ(reading.pack.size(), DailyLevel::PACK_SIZE);
    ASSERT_EQ(DailyLevel::Pack().size(), DailyLevel::PACK_SIZE);
    int previous = 0;
    for (int i = 0; i < reading.pack.size(); ++i) {
        const LevelRating rating = RateLevel(reading.pack.Build(i));
        ASSERT_TRUE(rating.proven) << "level " << i + 1;
        EXPECT_EQ(rating.bestStars, 3) << "level " << i + 1;
        EXPECT_GE(rating.decoys, 1) << "level " << i + 1;
        EXPECT_LT(rating.quickestStars, 3) << "level " << i + 1;
        EXPECT_GE(rating.difficulty, previous) << "level " << i + 1 << ": the pack runs from easy to hard";
        previous = rating.difficulty;
    }
}

}  // namespace

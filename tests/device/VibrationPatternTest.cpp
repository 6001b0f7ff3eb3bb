/*
 * Checks two pieces of vibration timing from tables of cases. One turns a list that alternates
 * pause and vibration, pause first, into one that opens with a vibration, by putting a 0 in front
 * and unrolling the repeat up to a limit. The other decides, from times the caller passes in,
 * whether a requested vibration is played or left to the one still running.
 */
#include <gtest/gtest.h>

#include "engine/device/VibrationPattern.h"

namespace {

using Lengths = std::vector<int64_t>;

TEST(VibrationPattern, StartsWithAVibrationAndKeepsEveryLengthsMeaning) {
    struct Case {
        const char* what;
        Lengths pattern;
        int32_t repeat;
        size_t longest;
        Lengths expected;
    };
    // `repeat` is the index where the repeated tail begins, and the leading 0 counts towards
    // `longest`. With {10, 20, 30}, repeat 1 and limit 8, the tail {20, 30} is even, so it is
    // appended twice and each length keeps its role.
    const Case cases[] = {
        {"played once", {100, 200, 50, 300}, -1, 128, {0, 100, 200, 50, 300}},
        {"no pause first", {0, 20}, -1, 128, {0, 0, 20}},
        {"empty", {}, -1, 128, {0}},
        {"lengths within 0 to 10 s", {-5, 20000}, -1, 128, {0, 0, 10000}},
        {"a repeat past the end plays once", {10, 20}, 2, 128, {0, 10, 20}},
        {"a repeat below -1 plays once", {10, 20}, -7, 128, {0, 10, 20}},
        {"cut at the limit", {1, 2, 3, 4, 5, 6}, -1, 4, {0, 1, 2, 3}},
        {"an even tail repeats as it is", {10, 20, 30}, 1, 8, {0, 10, 20, 30, 20, 30, 20, 30}},
        // The tail starts with a pause (index 2) right after a pause: a vibration of nothing between.
        {"an odd tail stays in step",
         {10, 20, 30, 40, 50},
         2,
         12,
         {0, 10, 20, 30, 40, 50, 0, 30, 40, 50, 0, 30}},
        {"a whole pattern repeats", {5, 15}, 0, 7, {0, 5, 15, 5, 15, 5, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Lengths got = rw::VibrationsFirst(c.pattern, c.repeat, c.longest);
        EXPECT_EQ(got, c.expected);
        EXPECT_LE(got.size(), c.longest);
    }
}

TEST(VibrationJoiner, PlaysAVibrationUnlessTheRunningOneCoversHalfOfIt) {
    struct Ask {
        double at;
        int64_t milliseconds;
        bool played;
    };
    struct Case {
        const char* what;
        std::vector<Ask> asks;
    };
    // A request is dropped when the time left is at least half its own length. With 20 ms begun at
    // 0, a request for 20 at 10 has 10 left and is joined; at 16.7 only 3.3 are left, so it plays.
    const Case cases[] = {
        {"the first is played", {{0, 20, true}}},
        {"asked together: played once", {{100, 20, true}, {100.01, 20, false}, {100.02, 20, false}}},
        {"the next frame at 30 a second: after the end", {{0, 20, true}, {33, 20, true}}},
        {"the next frame at 60 a second: under half left", {{0, 20, true}, {16.7, 20, true}}},
        {"half of the new one left: joined", {{0, 20, true}, {10, 20, false}}},
        {"a longer one is not covered by a short one", {{0, 20, true}, {5, 100, true}}},
        {"nothing of no length", {{0, 0, false}, {1, -5, false}, {2, 20, true}}},
    };
    for (const Case& c : cases) {
        rw::VibrationJoiner joiner;
        for (size_t i = 0; i < c.asks.size(); ++i) {
            const Ask& ask = c.asks[i];
            EXPECT_EQ(joiner.Play(ask.at, ask.milliseconds), ask.played) << c.what << ", ask " << i;
        }
    }
}

TEST(VibrationJoiner, AfterStopTheNextIsPlayed) {
    rw::VibrationJoiner joiner;
    EXPECT_TRUE(joiner.Play(0, 1000));
    // 990 ms are still left here, so without Stop the request at 11 would be dropped too.
    EXPECT_FALSE(joiner.Play(10, 20));
    joiner.Stop();
    EXPECT_TRUE(joiner.Play(11, 20));
}

}  // namespace

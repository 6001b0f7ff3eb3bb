/*
 * Checks the generator's contract: the same seed repeats the sequence, whole-number ranges leave
 * out the upper bound and float ranges may reach it. Fixed seeds make each run draw the same
 * numbers.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Random.h"

namespace {

TEST(Random, SameSeedSameSequence) {
    std::vector<float> a, b;
    rw::Random::Seed(42);
    for (int i = 0; i < 100; ++i)
        a.push_back(rw::Random::Range(0.0f, 1.0f));
    rw::Random::Seed(42);
    for (int i = 0; i < 100; ++i)
        b.push_back(rw::Random::Range(0.0f, 1.0f));
    EXPECT_EQ(a, b);
}

TEST(Random, IntRangeIsHalfOpenAndCoversEveryValue) {
    rw::Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = rw::Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // With 2000 draws over five values, one that stays unseen points to a range error and not to
    // chance.
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    // An empty or reversed range gives back its first argument, 5 in both calls.
    EXPECT_EQ(rw::Random::Range(5, 5), 5);
    EXPECT_EQ(rw::Random::Range(5, 1), 5);
}

TEST(Random, FloatRangeIsClosed) {
    rw::Random::Seed(9);
    for (int i = 0; i < 2000; ++i) {
        const float v = rw::Random::Range(0.2f, 0.45f);
        ASSERT_GE(v, 0.2f);
        ASSERT_LE(v, 0.45f);
    }
    EXPECT_EQ(rw::Random::Range(1.5f, 1.5f), 1.5f);
}

}  // namespace

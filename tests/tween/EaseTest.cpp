/*
 * Pins the easing curves to known values, then checks their shape in steps of 0.01 across the
 * whole 0 to 1 range.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

TEST(Ease, CurvesAtSamplePoints) {
    // Out-quad is 1 - (1 - t)^2, so t = 0.25 gives 1 - 0.5625 = 0.4375.
    const EasePoint points[] = {
        {Ease::Linear, 0.0f, 0.0f},        {Ease::Linear, 0.3f, 0.3f},
        {Ease::Linear, 1.0f, 1.0f},        {Ease::OutQuad, 0.0f, 0.0f},
        {Ease::OutQuad, 0.25f, 0.4375f},   {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutQuad, 1.0f, 1.0f},       {Ease::OutBack, 0.0f, 0.0f},
        {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::OutBack, 0.25f, 0.8174097f},
        {Ease::OutBack, 1.0f, 1.0f},
    };
    for (const EasePoint& p : points) {
        EXPECT_NEAR(EaseValue(p.ease, p.t), p.expected, 1e-5f) << static_cast<int>(p.ease) << " at " << p.t;
    }
}

TEST(Ease, OutBackOvershootsThenSettlesWhileOutQuadNeverPassesTheEnd) {
    float backPeak = 0;
    for (int i = 0; i <= 100; ++i) {
        const float t = i / 100.0f;
        backPeak = std::max(backPeak, EaseValue(Ease::OutBack, t));
        EXPECT_LE(EaseValue(Ease::OutQuad, t), 1.0f);
        // The first sample has no predecessor inside the range to compare with.
        if (i > 0) {
            EXPECT_GT(EaseValue(Ease::OutQuad, t), EaseValue(Ease::OutQuad, t - 0.01f));
        }
    }
    // The overshoot peaks near t = 0.58, about a tenth past the end value.
    EXPECT_NEAR(backPeak, 1.1f, 0.01f);
}

}  // namespace
}  // namespace rw

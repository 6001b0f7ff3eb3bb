#include "services/sound/EffectPitch.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(EffectPitch, DoorsAndStarsSetThePitch) {
    EXPECT_GT(EffectPitch::Door(DoorType::MULTIPLICATION), 1.0f);
    EXPECT_LT(EffectPitch::Door(DoorType::SUBSTRACTION), 1.0f);
    EXPECT_FLOAT_EQ(EffectPitch::Door(DoorType::ADDITION), 1.0f);
    EXPECT_FLOAT_EQ(EffectPitch::Star(1), 1.0f);
    EXPECT_LT(EffectPitch::Star(1), EffectPitch::Star(2));
    EXPECT_LT(EffectPitch::Star(2), EffectPitch::Star(3));
    EXPECT_FLOAT_EQ(EffectPitch::Star(9), EffectPitch::Star(3));
}

// A run of catches climbs a semitone a catch up to an octave; a pause starts it again.
TEST(EffectPitch, ACatchRunClimbsAndAPauseStartsItAgain) {
    EffectPitch::CatchRun run;
    EXPECT_FLOAT_EQ(run.Next(10.0), 1.0f);
    EXPECT_NEAR(run.Next(10.1), std::exp2(1.0f / 12.0f), 1e-6);
    float pitch = 0;
    for (int i = 0; i < 30; ++i)
        pitch = run.Next(10.2 + 0.05 * i);
    EXPECT_FLOAT_EQ(pitch, 2.0f) << "an octave at most";
    EXPECT_FLOAT_EQ(run.Next(20.0), 1.0f);
}

}  // namespace

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/device/DesktopVibrator.h"

namespace {

// The test machines have no haptic device: every operation must then do nothing and fail nowhere.
TEST(DesktopVibrator, EveryOperationIsHarmlessWithoutAHapticDevice) {
    auto vibrator = rw::MakeDesktopVibrator();
    vibrator->Vibrate(20);
    vibrator->Vibrate(0);
    vibrator->Vibrate(-5);
    vibrator->Vibrate({0, 100, 50, 200}, -1);
    vibrator->Vibrate({0, 100}, 0);
    vibrator->Vibrate({}, 3);
    vibrator->Vibrate({0, INT64_MAX, 10, INT64_MAX}, -1);  // lengths whose sum is past 64 bits
    vibrator->Cancel();
    vibrator.reset();
}

}  // namespace

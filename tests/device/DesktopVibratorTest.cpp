#include <gtest/gtest.h>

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
    vibrator->Cancel();
    vibrator.reset();
}

}  // namespace

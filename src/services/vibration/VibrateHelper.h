#pragma once

#include <cstdint>
#include <vector>

// Drives the device's vibrator. Only the timed vibration honours the player's vibration switch, which it
// reads on every call, so a change in the settings takes effect with the next call.
class VibrateHelper {
  public:
    VibrateHelper() = delete;

    // Length of the vibration without arguments.
    static constexpr int64_t DEFAULT_MILLISECONDS = 400;
    // The light ticks of a landed slide and a lit star, and the win's slightly longer one.
    static constexpr int64_t TICK_MILLISECONDS = 12;
    static constexpr int64_t WIN_MILLISECONDS = 15;

    // A vibration of DEFAULT_MILLISECONDS, whatever the switch says.
    static void Vibrate();
    // A vibration of `milliseconds`, only when vibration is on.
    static void Vibrate(int64_t milliseconds);
    // The pattern form (pause, vibration, pause, ... in milliseconds; `repeat` the index to start over
    // at, or -1), whatever the switch says.
    static void Vibrate(const std::vector<int64_t>& pattern, int32_t repeat);
    static void Cancel();
    // True on every device: the game does not ask.
    static bool HasVibrator();

  private:
    static bool isAndroid();
};

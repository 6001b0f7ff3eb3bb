#pragma once

#include <cstdint>
#include <vector>

namespace rw {

// The device's vibration motor.
class Vibrator {
  public:
    virtual ~Vibrator() = default;

    // Vibrates once for `milliseconds`; zero or less does nothing.
    virtual void Vibrate(int64_t milliseconds) = 0;
    // `pattern` alternates pause and vibration lengths in milliseconds, starting with a pause. `repeat` is
    // the index at which the pattern starts over after its end, or -1 to play it once.
    virtual void Vibrate(const std::vector<int64_t>& pattern, int32_t repeat) = 0;
    // Stops any vibration in progress.
    virtual void Cancel() = 0;
};

}  // namespace rw

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rw {

// The longest vibration a browser plays of one length, in milliseconds.
inline constexpr int64_t LONGEST_VIBRATION_MS = 10000;

// A vibrator's pattern (pause and vibration lengths in milliseconds, starting with a pause; `repeat` the
// index it starts over at after its end, or -1) as a browser's vibrate takes it: lengths that start with
// a vibration, each within 0 to 10 s, at most `longest` of them. A pattern that repeats is written out
// until that limit, since such a vibrate plays its list once. Every length keeps its meaning: where a
// repeat would put a pause where a vibration belongs, a vibration of nothing comes between.
std::vector<int64_t> VibrationsFirst(const std::vector<int64_t>& pattern, int32_t repeat, size_t longest);

// Tells which single vibrations to play and which to leave to the one already running: a vibration asked
// while the last one played still has at least half of the new one's length to go is felt as part of it.
// Many things that happen at once then ask the motor once, not once each.
class VibrationJoiner {
  public:
    // True when a vibration of `milliseconds` asked at `now` (milliseconds on any steady clock) should be
    // played; it is then the running one.
    bool Play(double now, int64_t milliseconds);
    // Nothing runs any more (cancelled, or replaced by a pattern).
    void Stop() { _endsAt = kNothingRunning; }

  private:
    static constexpr double kNothingRunning = -1.0e300;
    double _endsAt = kNothingRunning;
};

}  // namespace rw

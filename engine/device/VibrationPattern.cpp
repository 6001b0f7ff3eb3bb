/*
 * Rewrites a pause-first pattern as a vibration-first list, and keeps one end time to tell whether
 * a single vibration merges into the running one.
 */
#include "engine/device/VibrationPattern.h"

#include <algorithm>

namespace rw {

std::vector<int64_t> VibrationsFirst(const std::vector<int64_t>& pattern, int32_t repeat, size_t longest) {
    std::vector<int64_t> out{0};  // no vibration before the first pause
    // Puts pattern[index] in its place, or says there is no room left for it.
    auto put = [&](size_t index) {
        const bool pause = index % 2 == 0;
        const bool pauseComesNext = out.size() % 2 == 1;
        // An odd size means a pause comes next. Pattern {100, 200, 300} repeating from 0 gives 0,
        // 100, 200, 300, then 0, 100 and so on: the extra 0 separates two pauses.
        const size_t room = pause == pauseComesNext ? 1 : 2;
        if (out.size() + room > longest) return false;
        if (room == 2) out.push_back(0);
        out.push_back(std::clamp<int64_t>(pattern[index], 0, LONGEST_VIBRATION_MS));
        return true;
    };
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (!put(i)) return out;
    }
    if (repeat < 0 || static_cast<size_t>(repeat) >= pattern.size()) return out;
    // Ends because each successful put grows the list towards its limit.
    for (;;) {
        for (size_t i = static_cast<size_t>(repeat); i < pattern.size(); ++i) {
            if (!put(i)) return out;
        }
    }
}

bool VibrationJoiner::Play(double now, int64_t milliseconds) {
    if (milliseconds <= 0) return false;
    const double length = static_cast<double>(std::min(milliseconds, LONGEST_VIBRATION_MS));
    // With 100 ms left, a 200 ms request merges but a 300 ms one plays.
    if (_endsAt - now >= length / 2) return false;
    _endsAt = now + length;
    return true;
}

}  // namespace rw

/*
 * Puts both forms of vibration and the cancel into one list, so a test can check their order
 * across kinds.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/device/Vibrator.h"

namespace rw {

// Vibrates nothing and remembers every call in order, for tests.
class RecordingVibrator final : public Vibrator {
  public:
    enum class Kind { Once, Pattern, Cancel };
    // `kind` tells which fields count: `milliseconds` for Once, `pattern` and `repeat` for
    // Pattern, none for Cancel.
    struct Call {
        Kind kind;
        int64_t milliseconds = 0;
        std::vector<int64_t> pattern;
        int32_t repeat = -1;
    };

    void Vibrate(int64_t milliseconds) override { calls.push_back({Kind::Once, milliseconds, {}, -1}); }
    void Vibrate(const std::vector<int64_t>& pattern, int32_t repeat) override {
        calls.push_back({Kind::Pattern, 0, pattern, repeat});
    }
    void Cancel() override { calls.push_back({Kind::Cancel, 0, {}, -1}); }

    std::vector<Call> calls;
};

}  // namespace rw

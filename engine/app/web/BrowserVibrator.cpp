#include "engine/app/web/BrowserVibrator.h"

#include <emscripten.h>

#include <algorithm>
#include <vector>

#include "engine/device/VibrationPattern.h"

namespace rw {
namespace {

// The longest list a browser's vibrate takes.
constexpr size_t LONGEST_PATTERN = 128;

// Lengths in milliseconds, starting with a vibration; a single length vibrates once.
void Play(const std::vector<int64_t>& milliseconds) {
    const std::vector<double> lengths(milliseconds.begin(), milliseconds.end());
    EM_ASM(
        {
            try {
                if (!navigator.vibrate) return;
                var lengths = [];
                for (var i = 0; i < $1; i++)
                    lengths.push(HEAPF64[($0 >> 3) + i]);
                navigator.vibrate(lengths.length == 1 ? lengths[0] : lengths);
            } catch (e) {
            }
        },
        lengths.data(), lengths.size());
}

// Each call of the browser's vibrate is a trip out of the game and into the browser: vibrations asked
// together are played as one.
class BrowserVibrator final : public Vibrator {
  public:
    void Vibrate(int64_t milliseconds) override {
        if (_running.Play(emscripten_get_now(), milliseconds))
            Play({std::min<int64_t>(milliseconds, LONGEST_VIBRATION_MS)});
    }

    void Vibrate(const std::vector<int64_t>& pattern, int32_t repeat) override {
        _running.Stop();
        Play(VibrationsFirst(pattern, repeat, LONGEST_PATTERN));
    }

    void Cancel() override {
        _running.Stop();
        Play({0});
    }

  private:
    VibrationJoiner _running;
};

}  // namespace

std::unique_ptr<Vibrator> MakeBrowserVibrator() {
    return std::make_unique<BrowserVibrator>();
}

}  // namespace rw

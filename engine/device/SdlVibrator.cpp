// SDL backend of the desktop vibrator: haptic rumble.
#include <SDL.h>

#include <algorithm>

#include "engine/device/DesktopVibrator.h"

namespace rw {
namespace {

constexpr float RUMBLE_STRENGTH = 0.75f;

class SdlVibrator final : public Vibrator {
  public:
    ~SdlVibrator() override {
        // After SDL_Quit the haptic device is already closed.
        if (_haptic && SDL_WasInit(SDL_INIT_HAPTIC)) {
            SDL_HapticClose(_haptic);
            SDL_QuitSubSystem(SDL_INIT_HAPTIC);
        }
    }

    void Vibrate(int64_t milliseconds) override {
        if (milliseconds <= 0 || !Open()) return;
        const int64_t longest = SDL_HAPTIC_INFINITY - 1;
        SDL_HapticRumblePlay(_haptic, RUMBLE_STRENGTH, static_cast<Uint32>(std::min(milliseconds, longest)));
    }

    // A rumble has one length and no pauses: it lasts as long as the pattern's vibrations together, and a
    // repeating pattern rumbles until Cancel.
    void Vibrate(const std::vector<int64_t>& pattern, int32_t repeat) override {
        if (repeat >= 0 && repeat < static_cast<int32_t>(pattern.size())) {
            if (Open()) SDL_HapticRumblePlay(_haptic, RUMBLE_STRENGTH, SDL_HAPTIC_INFINITY);
            return;
        }
        int64_t on = 0;
        for (size_t i = 1; i < pattern.size(); i += 2) {
            const int64_t length = std::max<int64_t>(pattern[i], 0);
            on = length < INT64_MAX - on ? on + length : INT64_MAX;  // capped: far past the longest rumble
        }
        Vibrate(on);
    }

    void Cancel() override {
        if (_haptic) SDL_HapticRumbleStop(_haptic);
    }

  private:
    bool Open() {
        if (_haptic) return true;
        if (_triedToOpen) return false;
        _triedToOpen = true;
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return false;
        if (SDL_NumHaptics() > 0) _haptic = SDL_HapticOpen(0);
        if (_haptic && SDL_HapticRumbleSupported(_haptic) == SDL_TRUE && SDL_HapticRumbleInit(_haptic) == 0) {
            return true;
        }
        if (_haptic) SDL_HapticClose(_haptic);
        _haptic = nullptr;
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
        return false;
    }

    SDL_Haptic* _haptic = nullptr;
    bool _triedToOpen = false;
};

}  // namespace

std::unique_ptr<Vibrator> MakeDesktopVibrator() {
    return std::make_unique<SdlVibrator>();
}

}  // namespace rw

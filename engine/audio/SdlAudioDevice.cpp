// SDL backend of the desktop sound output.
#include <SDL.h>

#include <cstdio>

#include "engine/audio/DesktopAudio.h"
#include "engine/audio/Mixer.h"

namespace rw {
namespace {

class SdlAudioDevice final : public AudioDevice {
  public:
    ~SdlAudioDevice() override {
        // After SDL_Quit the device is already closed; closing it again would name a dead id.
        if (_device != 0 && SDL_WasInit(SDL_INIT_AUDIO)) {
            // Closing ends the callbacks, so Fill can't reach _mixer once the members are
            // destroyed.
            SDL_CloseAudioDevice(_device);
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }

    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float pitch, float volume) override {
        Locked([&] { _mixer.Start(std::move(clip), pitch, volume); });
    }
    void PlayLoop(std::shared_ptr<const AudioClip> clip, float volume) override {
        Locked([&] { _mixer.StartLoop(std::move(clip), volume); });
    }
    void StopOneShots() override {
        if (_device != 0) Locked([&] { _mixer.StopVoices(); });
    }
    void StopLoop() override {
        Locked([&] { _mixer.StopLoop(); });
    }
    void DuckLoop(float seconds) override {
        Locked([&] { _mixer.DuckLoop(seconds); });
    }
    // Paused, the callback writes silence; the device itself stays open.
    void SetPaused(bool paused) override {
        _paused = paused;
        if (_device != 0) Locked([&] { _mixer.SetPaused(paused); });
    }

  private:
    // SDL mixes on its own thread (in the browser, between the page's events); its device lock keeps the
    // voices whole. Nothing is kept for a device that cannot open.
    template <class F>
    void Locked(F&& change) {
        if (!Open()) return;
        SDL_LockAudioDevice(_device);
        change();
        SDL_UnlockAudioDevice(_device);
    }

    bool Open() {
        if (_device != 0) return true;
        if (_triedToOpen) return false;
        _triedToOpen = true;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            std::fprintf(stderr, "rollway: no sound (%s); playing on in silence\n", SDL_GetError());
            return false;
        }
        SDL_AudioSpec want{};
        want.freq = 48000;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &SdlAudioDevice::Fill;
        want.userdata = this;
        SDL_AudioSpec have{};
        _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                      SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
        if (_device == 0) {
            std::fprintf(stderr, "rollway: no sound (%s); playing on in silence\n", SDL_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        _rate = have.freq;
        _channels = have.channels;
        _mixer.SetPaused(_paused);
        SDL_PauseAudioDevice(_device, 0);
        return true;
    }

    static void SDLCALL Fill(void* userdata, Uint8* stream, int length) {
        auto* self = static_cast<SdlAudioDevice*>(userdata);
        // length is in bytes: 8192 bytes of stereo floats are 8192 / (4 * 2) = 1024 frames.
        const int frames = length / static_cast<int>(sizeof(float) * self->_channels);
        self->_mixer.Mix(reinterpret_cast<float*>(stream), frames, self->_channels, self->_rate);
    }

    Mixer _mixer;
    SDL_AudioDeviceID _device = 0;
    bool _triedToOpen = false;
    bool _paused = false;
    int _rate = 48000;
    int _channels = 2;
};

}  // namespace

std::unique_ptr<AudioDevice> MakeDesktopAudioDevice() {
    return std::make_unique<SdlAudioDevice>();
}

}  // namespace rw

// SDL backend of the desktop sound output.
#include <SDL.h>

#include "engine/audio/DesktopAudio.h"
#include "engine/audio/Mixer.h"

namespace rw {
namespace {

// The first PlayOneShot opens the device. From then on SDL's audio thread calls Fill, which pulls
// samples from the same _mixer that PlayOneShot feeds.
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
        if (!Open()) return;
        // SDL mixes on its own thread; its device lock keeps the voice list whole.
        SDL_LockAudioDevice(_device);
        _mixer.Start(std::move(clip), pitch, volume);
        SDL_UnlockAudioDevice(_device);
    }

  private:
    bool Open() {
        if (_device != 0) return true;
        // A failed attempt is not repeated; later sounds are dropped without asking SDL again.
        if (_triedToOpen) return false;
        _triedToOpen = true;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        SDL_AudioSpec want{};
        want.freq = 44100;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &SdlAudioDevice::Fill;
        want.userdata = this;
        SDL_AudioSpec have{};
        // Rate and channel count may come back different from those asked for. The sample format
        // may not, so SDL converts if needed and Fill can always write floats.
        _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                      SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
        if (_device == 0) {
            // Undoes the init here because the destructor skips its cleanup while _device is 0.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        _rate = have.freq;
        _channels = have.channels;
        // A new device starts paused, so _rate and _channels are set before Fill first reads them.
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
    int _rate = 44100;
    int _channels = 2;
};

}  // namespace

std::unique_ptr<AudioDevice> MakeDesktopAudioDevice() {
    return std::make_unique<SdlAudioDevice>();
}

}  // namespace rw

#pragma once

#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/WavFile.h"

namespace rw {

// Mixes what the game plays into memory as the frame loop's time passes, instead of to a sound card: the
// whole output of a headless run, the same mix a player hears (48 kHz stereo, 16 bits). Sounds asked for
// in a frame start at the beginning of the next stretch mixed, as on a device that mixes a frame ahead.
class OfflineAudioDevice final : public AudioDevice {
  public:
    static constexpr int SAMPLE_RATE = 48000;
    static constexpr int CHANNELS = 2;

    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float pitch, float volume) override;
    void PlayLoop(std::shared_ptr<const AudioClip> clip, float volume) override;
    void StopOneShots() override;
    void StopLoop() override;
    void DuckLoop(float seconds) override;
    void SetPaused(bool paused) override;
    void Advance(double seconds) override;

    // Everything mixed so far.
    const WavSound& recording() const { return _recording; }
    const Mixer& mixer() const { return _mixer; }

  private:
    Mixer _mixer;
    WavSound _recording{SAMPLE_RATE, CHANNELS, {}};
    double _owed = 0;  // seconds asked for and not yet a whole frame
    std::vector<float> _buffer;
};

}  // namespace rw

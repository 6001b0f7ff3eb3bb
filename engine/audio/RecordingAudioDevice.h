#pragma once

#include <vector>

#include "engine/audio/AudioDevice.h"

namespace rw {

// Plays nothing and remembers every request, for tests.
class RecordingAudioDevice final : public AudioDevice {
  public:
    struct Play {
        std::shared_ptr<const AudioClip> clip;
        float pitch;
        float volume;
    };

    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float pitch, float volume) override {
        plays.push_back({std::move(clip), pitch, volume});
    }

    std::vector<Play> plays;
};

}  // namespace rw

#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace rw {

// Sums the clips that are playing into an output buffer. Each voice steps through its clip at
// pitch x clip rate / output rate source frames per output frame, reading between samples linearly, so
// resampling and pitch are one operation. Holds no lock: the caller serialises Start and Mix.
class Mixer {
  public:
    // Most voices at once; a new play beyond it takes the place of the oldest.
    static constexpr int MAX_VOICES = 32;

    // Ignored for a null or empty clip and for a pitch or volume that is not a finite number above zero
    // (volume zero is allowed and plays silence).
    void Start(std::shared_ptr<const AudioClip> clip, float pitch, float volume);

    // Writes `frames` interleaved frames of `channels` channels at `outputRate`: the sum of the voices,
    // limited to [-1, 1]. Voices that reach their end are dropped.
    void Mix(float* out, int frames, int channels, int outputRate);

    int voiceCount() const { return static_cast<int>(_voices.size()); }

  private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0;  // in source frames
        float pitch = 1;
        float volume = 1;
    };
    std::vector<Voice> _voices;
};

}  // namespace rw

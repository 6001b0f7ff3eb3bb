#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace rw {

// Where one-shot sounds go. Each play starts the clip from its beginning and overlaps any still playing.
// `pitch` scales speed and frequency together (2 plays an octave higher in half the time).
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    virtual void PlayOneShot(std::shared_ptr<const AudioClip> clip, float pitch, float volume) = 0;
};

}  // namespace rw

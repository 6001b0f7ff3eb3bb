#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace rw {

// A component that plays clips through the installed audio output, at its own pitch and volume.
class AudioSource final : public Component {
  public:
    float pitch = 1.0f;
    float volume = 1.0f;

    // Starts the clip once, overlapping whatever this source already plays. A null clip plays nothing.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
};

}  // namespace rw

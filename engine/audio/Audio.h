#pragma once

#include <memory>

#include "engine/audio/AudioDevice.h"

namespace rw {

// The sound output the engine plays through, one per engine context. Until the program installs one, every
// play is silent; tests install a recording device.
class Audio {
  public:
    static AudioDevice& Output();
    // nullptr goes back to silence.
    static void SetOutput(std::unique_ptr<AudioDevice> output);
};

}  // namespace rw

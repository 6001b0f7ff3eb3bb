#pragma once

#include <memory>

#include "engine/audio/AudioDevice.h"

namespace rw {

// The desktop's sound output. The audio device opens on the first play, so a program that never plays a
// sound never touches the sound system. Without an audio device (or with SDL_AUDIODRIVER=dummy) every
// play is silent and nothing fails.
std::unique_ptr<AudioDevice> MakeDesktopAudioDevice();

}  // namespace rw

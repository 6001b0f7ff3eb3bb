#pragma once

#include <memory>

#include "engine/device/Vibrator.h"

namespace rw {

// The desktop's stand-in for a phone's vibrator: a rumble on the first haptic device (a game controller),
// opened on the first call. Without one, every call does nothing.
std::unique_ptr<Vibrator> MakeDesktopVibrator();

}  // namespace rw

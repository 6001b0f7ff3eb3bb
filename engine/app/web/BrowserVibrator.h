#pragma once

#include <memory>

#include "engine/device/Vibrator.h"

namespace rw {

// The phone's vibration motor through the page's navigator.vibrate. Not every browser has one, and none
// vibrates before the player's first tap: a vibration it cannot play is dropped without a word.
std::unique_ptr<Vibrator> MakeBrowserVibrator();

}  // namespace rw

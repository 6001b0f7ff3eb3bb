/*
 * Passes requests straight to the vibrator that rw::Device hands out, fetched anew on each call,
 * so nothing is kept here between calls. The switch comes from SoundService, and HasVibrator
 * answers from a constant without touching the device.
 */
#include "services/vibration/VibrateHelper.h"

#include "engine/device/Device.h"
#include "engine/device/Vibrator.h"
#include "services/sound/SoundService.h"

void VibrateHelper::Vibrate() {
    rw::Device::Vibration().Vibrate(DEFAULT_MILLISECONDS);
}

void VibrateHelper::Vibrate(int64_t milliseconds) {
    if (!Brenmoor::Sound::SoundService::GetStateVibrate()) return;
    rw::Device::Vibration().Vibrate(milliseconds);
}

void VibrateHelper::Vibrate(const std::vector<int64_t>& pattern, int32_t repeat) {
    rw::Device::Vibration().Vibrate(pattern, repeat);
}

void VibrateHelper::Cancel() {
    rw::Device::Vibration().Cancel();
}

bool VibrateHelper::HasVibrator() {
    return isAndroid();
}

bool VibrateHelper::isAndroid() {
    return true;
}

/*
 * Passes requests straight to the mixer and turns elapsed time into whole frames, which are mixed
 * and appended to the recording as 16-bit samples.
 */
#include "engine/audio/OfflineAudioDevice.h"

#include <cmath>

namespace rw {

void OfflineAudioDevice::PlayOneShot(std::shared_ptr<const AudioClip> clip, float pitch, float volume) {
    _mixer.Start(std::move(clip), pitch, volume);
}

void OfflineAudioDevice::PlayLoop(std::shared_ptr<const AudioClip> clip, float volume) {
    _mixer.StartLoop(std::move(clip), volume);
}

void OfflineAudioDevice::StopOneShots() {
    _mixer.StopVoices();
}

void OfflineAudioDevice::StopLoop() {
    _mixer.StopLoop();
}

void OfflineAudioDevice::DuckLoop(float seconds) {
    _mixer.DuckLoop(seconds);
}

void OfflineAudioDevice::SetPaused(bool paused) {
    _mixer.SetPaused(paused);
}

void OfflineAudioDevice::Advance(double seconds) {
    // Written as a negated comparison so that NaN is turned away too.
    if (!(seconds > 0) || !std::isfinite(seconds)) return;
    // Counted in frames, with the fraction carried over: 0.01001 seconds is 480.48 frames, so 480
    // are mixed now and 0.48 waits for the next call.
    _owed += seconds * SAMPLE_RATE;
    // A frame's length is rarely a whole number of seconds in binary: a whisker short still counts whole.
    const int frames = static_cast<int>(std::floor(_owed + 1e-6));
    if (frames <= 0) return;
    _owed -= frames;
    _buffer.resize(static_cast<size_t>(frames) * CHANNELS);
    // A paused mixer still fills the buffer with zeros, so a pause is recorded as silence of the
    // same length.
    _mixer.Mix(_buffer.data(), frames, CHANNELS, SAMPLE_RATE);
    // The mixer's limiter holds samples to about 0.89 either way, so the scaled value fits 16
    // bits.
    for (float s : _buffer)
        _recording.samples.push_back(static_cast<int16_t>(std::lround(s * 32767.0f)));
}

}  // namespace rw

/*
 * Start queues voices, and Mix adds each one into the buffer, advancing its fractional position so
 * that the next call resumes where this one stopped.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace rw {

void Mixer::Start(std::shared_ptr<const AudioClip> clip, float pitch, float volume) {
    if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return;
    if (!std::isfinite(pitch) || pitch <= 0 || !std::isfinite(volume) || volume < 0) return;
    // Voices stay in start order, so the front one is the oldest.
    if (static_cast<int>(_voices.size()) >= MAX_VOICES) _voices.erase(_voices.begin());
    _voices.push_back(Voice{std::move(clip), 0.0, pitch, volume});
}

void Mixer::Mix(float* out, int frames, int channels, int outputRate) {
    if (frames <= 0 || channels <= 0) return;
    std::fill(out, out + static_cast<size_t>(frames) * channels, 0.0f);
    if (outputRate <= 0) return;
    for (Voice& v : _voices) {
        const std::vector<float>& s = v.clip->samples;
        // A 22050 Hz clip at pitch 2 into a 44100 Hz output gives a step of 1.
        const double step = static_cast<double>(v.pitch) * v.clip->sampleRate / outputRate;
        const double end = static_cast<double>(s.size());
        for (int f = 0; f < frames && v.position < end; ++f, v.position += step) {
            const size_t i = static_cast<size_t>(v.position);
            const double t = v.position - static_cast<double>(i);
            // After the last sample the value slides towards zero instead of reading out of
            // bounds.
            const float next = i + 1 < s.size() ? s[i + 1] : 0.0f;
            const float value = static_cast<float>(s[i] + (next - s[i]) * t) * v.volume;
            for (int c = 0; c < channels; ++c)
                out[static_cast<size_t>(f) * channels + c] += value;
        }
    }
    // Limited only after summing: two voices at 0.8 reach 1.6, which becomes 1.
    for (size_t i = 0; i < static_cast<size_t>(frames) * channels; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    std::erase_if(_voices,
                  [](const Voice& v) { return v.position >= static_cast<double>(v.clip->samples.size()); });
}

}  // namespace rw

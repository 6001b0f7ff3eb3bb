/*
 * Walks the buffer frame by frame, letting the gain recover a little and then cutting it where the
 * frame would still pass the threshold. The gain carries over between calls, so a mix may arrive
 * in buffers of any size.
 */
#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace rw {

void Limiter::Process(float* samples, int frames, int channels, int rate) {
    if (frames <= 0 || channels <= 0 || rate <= 0) return;
    // Per frame, the gain climbs back this fraction of the way to 1.
    const float release = 1.0f - std::exp(-1.0f / (RELEASE_SECONDS * static_cast<float>(rate)));
    for (int f = 0; f < frames; ++f) {
        float* frame = samples + static_cast<size_t>(f) * channels;
        float peak = 0.0f;
        bool finite = true;
        for (int c = 0; c < channels; ++c) {
            // Tracked apart from the peak because std::max here passes over a NaN. An infinite
            // peak would drive the gain to 0.
            finite = finite && std::isfinite(frame[c]);
            peak = std::max(peak, std::fabs(frame[c]));
        }
        if (!finite) {
            std::fill(frame, frame + channels, 0.0f);
            continue;
        }
        _gain += (1.0f - _gain) * release;
        // Checked after the recovery step, so no frame leaves above the threshold: at gain 1 a
        // peak of 1.78 sets the gain to 0.5.
        if (peak * _gain > THRESHOLD) _gain = THRESHOLD / peak;
        for (int c = 0; c < channels; ++c)
            frame[c] *= _gain;
    }
}

}  // namespace rw

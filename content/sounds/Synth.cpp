/*
 * Mixes tones and noise into a mono float buffer whose length is fixed at construction. Each Add
 * sums onto what is there, shaped by Envelope, so sounds overlap freely and the sum may pass 1.
 * Normalized then returns a scaled copy and leaves the buffer as it was.
 */
#include "content/sounds/Synth.h"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {
constexpr float TWO_PI = 6.28318530718f;
constexpr float FADE_IN_SECONDS = 0.004f;
constexpr float FADE_OUT_SECONDS = 0.01f;  // a last short ramp to zero, so no effect ends in a click

// Expects phase in 0 to 1, one whole cycle. The triangle runs from 1 at phase 0 to -1 at 0.5 and
// back.
float Shape(Wave wave, float phase) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(TWO_PI * phase);
        case Wave::Triangle:
            return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
        case Wave::Square:
            return phase < 0.5f ? 0.6f : -0.6f;  // quieter: a square sounds louder than its peak
    }
    return 0.0f;
}

int Frames(float seconds) {
    return std::max(0, static_cast<int>(std::lround(seconds * SAMPLE_RATE)));
}
}  // namespace

Buffer::Buffer(float seconds) : _samples(Frames(seconds), 0.0f) {}

float Buffer::Envelope(int index, int length, float decay) const {
    const float t = static_cast<float>(index) / SAMPLE_RATE;
    // Counted from the clipped length, so a sound cut off by the buffer's end still fades out.
    const float remaining = static_cast<float>(length - index) / SAMPLE_RATE;
    const float in = std::min(1.0f, t / FADE_IN_SECONDS);
    const float out = std::min(1.0f, remaining / FADE_OUT_SECONDS);
    return in * out * std::exp(-decay * t);
}

void Buffer::Add(const Tone& tone, float at, float seconds) {
    const int start = Frames(at);
    // A sound starting past the end gets a negative length, and the loop does not run.
    const int length = std::min(Frames(seconds), static_cast<int>(_samples.size()) - start);
    float phase = 0.0f;
    for (int i = 0; i < length; ++i) {
        const float progress = static_cast<float>(i) / std::max(1, length);
        // Glide on a log scale, so equal times give equal musical intervals.
        float hz = tone.startHz * std::pow(tone.endHz / tone.startHz, progress);
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        hz *= 1.0f + tone.vibratoDepth * std::sin(TWO_PI * tone.vibratoHz * t);
        _samples[start + i] += tone.gain * Envelope(i, length, tone.decay) * Shape(tone.wave, phase);
        // Phase is accumulated rather than computed as hz times t, which would make the wave jump
        // as the pitch changes. Wrapping it keeps Shape's range.
        phase += hz / SAMPLE_RATE;
        phase -= std::floor(phase);
    }
}

void Buffer::Add(const Noise& noise, float at, float seconds) {
    const int start = Frames(at);
    const int length = std::min(Frames(seconds), static_cast<int>(_samples.size()) - start);
    float smoothed = 0.0f;
    for (int i = 0; i < length; ++i) {
        // Unsigned overflow wraps by design. The state carries on between calls, so reordering
        // noise bursts changes their samples.
        _noiseState = _noiseState * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly and map to -1 up to just below 1.
        const float white = static_cast<float>(_noiseState >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
        smoothed = noise.smoothing * smoothed + (1.0f - noise.smoothing) * white;
        _samples[start + i] += noise.gain * Envelope(i, length, noise.decay) * smoothed;
    }
}

std::vector<float> Buffer::Normalized(float peak) const {
    float loudest = 0.0f;
    for (float s : _samples)
        loudest = std::max(loudest, std::fabs(s));
    std::vector<float> out = _samples;
    // A silent buffer stays silent instead of dividing by zero.
    if (loudest > 0.0f) {
        for (float& s : out)
            s *= peak / loudest;
    }
    return out;
}

}  // namespace synth

#include "content/sounds/Synth.h"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {
constexpr float TWO_PI = 6.28318530718f;
constexpr int SINE_TABLE = 4096;
constexpr float FADE_IN_SECONDS = 0.004f;
constexpr float FADE_OUT_SECONDS = 0.01f;  // a last short ramp to zero, so no effect ends in a click

float Shape(Wave wave, float phase) {
    switch (wave) {
        case Wave::Sine:
            return Sine(phase);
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

float Sine(float phase) {
    static const std::vector<float> table = [] {
        std::vector<float> t(SINE_TABLE + 1);
        for (int i = 0; i <= SINE_TABLE; ++i)
            t[i] = std::sin(TWO_PI * static_cast<float>(i) / SINE_TABLE);
        return t;
    }();
    const float x = phase * SINE_TABLE;
    const int i = std::clamp(static_cast<int>(x), 0, SINE_TABLE - 1);
    return table[i] + (table[i + 1] - table[i]) * (x - static_cast<float>(i));
}

Buffer::Buffer(float seconds) : _samples(Frames(seconds), 0.0f) {}

float Buffer::Envelope(int index, int length) const {
    const float t = static_cast<float>(index) / SAMPLE_RATE;
    const float remaining = static_cast<float>(length - index) / SAMPLE_RATE;
    return std::min(1.0f, t / FADE_IN_SECONDS) * std::min(1.0f, remaining / FADE_OUT_SECONDS);
}

// The pitch glide and the fade-out are kept as running products, not recomputed from their formulas each
// sample: the same curves, and the start of a level does not wait on millions of powers and exponentials.
void Buffer::Add(const Tone& tone, float at, float seconds) {
    const int start = Frames(at);
    const int length = std::min(Frames(seconds), static_cast<int>(_samples.size()) - start);
    if (length <= 0) return;
    // Glide on a log scale, so equal times give equal musical intervals.
    const double glide = std::pow(static_cast<double>(tone.endHz) / tone.startHz, 1.0 / length);
    const double fade = std::exp(-static_cast<double>(tone.decay) / SAMPLE_RATE);
    double hz = tone.startHz;
    double level = tone.gain;
    float phase = 0.0f;
    for (int i = 0; i < length; ++i) {
        float now = static_cast<float>(hz);
        if (tone.vibratoDepth != 0.0f) {
            const float t = static_cast<float>(i) / SAMPLE_RATE;
            now *= 1.0f + tone.vibratoDepth * std::sin(TWO_PI * tone.vibratoHz * t);
        }
        _samples[start + i] += static_cast<float>(level) * Envelope(i, length) * Shape(tone.wave, phase);
        phase += now / SAMPLE_RATE;
        phase -= std::floor(phase);
        hz *= glide;
        level *= fade;
    }
}

void Buffer::Add(const Noise& noise, float at, float seconds) {
    const int start = Frames(at);
    const int length = std::min(Frames(seconds), static_cast<int>(_samples.size()) - start);
    const double fade = std::exp(-static_cast<double>(noise.decay) / SAMPLE_RATE);
    double level = noise.gain;
    float smoothed = 0.0f;
    for (int i = 0; i < length; ++i) {
        _noiseState = _noiseState * 1664525u + 1013904223u;
        const float white = static_cast<float>(_noiseState >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
        smoothed = noise.smoothing * smoothed + (1.0f - noise.smoothing) * white;
        _samples[start + i] += static_cast<float>(level) * Envelope(i, length) * smoothed;
        level *= fade;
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

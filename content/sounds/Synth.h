#pragma once

#include <cstdint>
#include <vector>

// A tiny synthesiser for the game's sound effects: tones with a pitch glide and noise bursts, each shaped
// by a quick fade-in and an exponential fade-out, added into one mono buffer.
namespace synth {

constexpr int SAMPLE_RATE = 44100;

enum class Wave { Sine, Triangle, Square };

// sin(2 pi phase) for a phase in [0, 1), read from a table: effects and music make millions of samples,
// and a table is several times faster than computing each.
float Sine(float phase);

struct Tone {
    float startHz;
    float endHz;  // the pitch glides from startHz to endHz over the tone
    Wave wave = Wave::Sine;
    float gain = 1.0f;
    float decay = 0.0f;  // fade-out speed, per second (0: holds its level)
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;  // fraction of the pitch
};

struct Noise {
    float gain = 1.0f;
    float decay = 0.0f;
    float smoothing = 0.0f;  // 0: bright hiss; towards 1: dull rumble
};

class Buffer {
  public:
    explicit Buffer(float seconds);

    void Add(const Tone& tone, float at, float seconds);
    void Add(const Noise& noise, float at, float seconds);
    // Scales the whole buffer so that its loudest sample is `peak`.
    std::vector<float> Normalized(float peak = 0.8f) const;

  private:
    // The quick fade-in and the last short fade-out of a tone or noise burst.
    float Envelope(int index, int length) const;
    std::vector<float> _samples;
    uint32_t _noiseState = 0x2545F491u;  // fixed seed: the same effect every build
};

}  // namespace synth

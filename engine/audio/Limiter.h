#pragma once

namespace rw {

// Keeps a mix under full scale without clipping it. Below `THRESHOLD` the signal passes unchanged; a
// louder frame lowers the gain at once, just enough to bring it to the threshold, and the gain climbs back
// over about `RELEASE_SECONDS`, so a loud burst turns the whole mix down smoothly instead of squaring off
// its peaks.
class Limiter {
  public:
    static constexpr float THRESHOLD = 0.89f;  // about -1 dB
    static constexpr float RELEASE_SECONDS = 0.15f;

    // Interleaved frames of `channels` channels, in place; all channels of a frame share one gain. A frame
    // that is not a number becomes silence.
    void Process(float* samples, int frames, int channels, int rate);
    float gain() const { return _gain; }

  private:
    float _gain = 1.0f;
};

}  // namespace rw

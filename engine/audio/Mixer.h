#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Limiter.h"

namespace rw {

// Sums the clips that are playing into an output buffer: one-shot voices and at most one loop (the
// music), then a limiter so that no burst clips. Each voice steps through its clip at
// pitch x clip rate / output rate source frames per output frame, reading between samples linearly, so
// resampling and pitch are one operation. Holds no lock: the caller serialises every call.
class Mixer {
  public:
    // Most one-shot voices at once; a new play beyond it takes the place of the quietest (the oldest of
    // the quietest).
    static constexpr int MAX_VOICES = 32;
    // The loop fades in over this long when it starts or comes back from a duck, and out over the other.
    static constexpr float LOOP_FADE_IN_SECONDS = 0.6f;
    static constexpr float LOOP_FADE_OUT_SECONDS = 0.05f;
    // Ducked, the loop plays at this fraction of its volume.
    static constexpr float DUCK_LEVEL = 0.3f;

    // Ignored for a null or empty clip and for a pitch or volume that is not a finite number above zero
    // (volume zero is allowed and plays silence). A start of a clip within its `minStartInterval` of the
    // last start of the same clip merges into that voice: the louder volume of the two plays on.
    void Start(std::shared_ptr<const AudioClip> clip, float pitch, float volume);

    // Drops every one-shot voice.
    void StopVoices() { _voices.clear(); }
    // The loop: see AudioDevice::PlayLoop, StopLoop and DuckLoop.
    void StartLoop(std::shared_ptr<const AudioClip> clip, float volume);
    void StopLoop();
    void DuckLoop(float seconds);

    // Paused, Mix writes silence and nothing moves on.
    void SetPaused(bool paused) { _paused = paused; }

    // Writes `frames` interleaved frames of `channels` channels at `outputRate`: the sum of the voices
    // and the loop, through the limiter. Voices that reach their end are dropped.
    void Mix(float* out, int frames, int channels, int outputRate);

    int voiceCount() const { return static_cast<int>(_voices.size()); }
    // The clip looping now (none once a stopped loop has faded out).
    const AudioClip* loopClip() const;
    // Seconds of output mixed so far (pauses not counted).
    double clock() const { return _clock; }

  private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0;  // in source frames
        float pitch = 1;
        float volume = 1;
        double startedAt = 0;  // on the mixer's clock
    };
    struct Loop {
        std::shared_ptr<const AudioClip> clip;
        double position = 0;
        float volume = 1;  // asked for
        float gain = 0;    // playing at, moving towards the volume (or 0 once let go)
        bool leaving = false;
    };

    void MixVoice(Voice& v, float* out, int frames, int channels, int outputRate);
    void MixLoop(Loop& loop, float* out, int frames, int channels, int outputRate, float target);
    void MakeRoom();

    std::vector<Voice> _voices;
    std::vector<Loop> _loops;  // the last one is current; earlier ones are fading out
    double _clock = 0;
    double _duckUntil = -1;
    bool _paused = false;
    Limiter _limiter;
};

}  // namespace rw

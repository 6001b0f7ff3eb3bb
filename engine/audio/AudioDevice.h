#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace rw {

// Where sounds go. Each one-shot play starts the clip from its beginning and overlaps any still playing;
// beside them runs at most one loop (the music). `pitch` scales speed and frequency together (2 plays an
// octave higher in half the time).
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    virtual void PlayOneShot(std::shared_ptr<const AudioClip> clip, float pitch, float volume) = 0;
    // Loops `clip` at `volume`, fading in; the loop already playing it only changes volume and goes on
    // where it is. Another clip replaces the loop.
    virtual void PlayLoop(std::shared_ptr<const AudioClip> clip, float volume) {
        (void)clip;
        (void)volume;
    }
    // Every one-shot playing stops (sound switched off); the loop plays on.
    virtual void StopOneShots() {}
    // Fades the loop out quickly and drops it.
    virtual void StopLoop() {}
    // Lowers the loop for `seconds`, then brings it back (under a jingle).
    virtual void DuckLoop(float seconds) { (void)seconds; }
    // A paused output is silent and every sound keeps its place (the game in the background).
    virtual void SetPaused(bool paused) { (void)paused; }
    // `seconds` of real time passed in the frame loop. Outputs that mix as they are asked, not on a
    // device's clock (an offline recording), mix that much here.
    virtual void Advance(double seconds) { (void)seconds; }
};

}  // namespace rw

/*
 * Takes the place of a real audio device: one-shots and ducks pile up in lists, while the loop and
 * the pause flag hold just the latest request, so a test can read either the history or the
 * current state.
 */
#pragma once

#include <vector>

#include "engine/audio/AudioDevice.h"

namespace rw {

// Plays nothing and remembers every request, for tests.
class RecordingAudioDevice final : public AudioDevice {
  public:
    struct Play {
        std::shared_ptr<const AudioClip> clip;
        float pitch;
        float volume;
    };

    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float pitch, float volume) override {
        plays.push_back({std::move(clip), pitch, volume});
    }
    void PlayLoop(std::shared_ptr<const AudioClip> clip, float volume) override {
        loop = std::move(clip);
        loopVolume = volume;
    }
    // Leaves `plays` as it is, so one-shots asked for earlier can still be checked after a stop.
    void StopOneShots() override { ++oneShotStops; }
    void StopLoop() override { loop = nullptr; }
    void DuckLoop(float seconds) override { ducks.push_back(seconds); }
    void SetPaused(bool on) override { paused = on; }

    std::vector<Play> plays;
    std::shared_ptr<const AudioClip> loop;  // the loop asked for last, none once stopped
    float loopVolume = 0;
    std::vector<float> ducks;
    bool paused = false;
    int oneShotStops = 0;
};

}  // namespace rw

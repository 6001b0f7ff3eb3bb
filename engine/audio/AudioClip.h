#pragma once

#include <string>
#include <vector>

namespace rw {

// A sound held whole in memory: mono samples in [-1, 1] at `sampleRate` frames per second.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;
    // Starts of this clip closer together than this many seconds of output merge into the one before:
    // a burst of the same event (hundreds of balls through one door) is heard as a steady patter, not as
    // a roar. 0 lets every start through.
    float minStartInterval = 0.0f;
    // How loud the clip plays against its samples: its place in the mix.
    float volume = 1.0f;

    double durationSeconds() const {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
    }
};

}  // namespace rw

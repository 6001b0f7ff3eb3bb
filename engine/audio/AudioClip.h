#pragma once

#include <string>
#include <vector>

namespace rw {

// A sound held whole in memory: mono samples in [-1, 1] at `sampleRate` frames per second.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;

    double durationSeconds() const {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
    }
};

}  // namespace rw

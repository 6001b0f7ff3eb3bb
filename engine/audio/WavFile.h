#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rw {

// 16-bit PCM sound as a RIFF/WAVE file: interleaved samples of `channels` channels.
struct WavSound {
    int sampleRate = 48000;
    int channels = 2;
    std::vector<int16_t> samples;

    double durationSeconds() const {
        return sampleRate > 0 && channels > 0 ? static_cast<double>(samples.size()) / channels / sampleRate
                                              : 0.0;
    }
};

// Writes the file whole; false (and the file left incomplete) when it cannot be written.
bool WriteWav(const std::string& path, const WavSound& sound);
// Reads a file WriteWav wrote (16-bit PCM); none for anything else or a file that cannot be read.
std::optional<WavSound> ReadWav(const std::string& path);

}  // namespace rw

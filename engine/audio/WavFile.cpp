/*
 * Converts between samples in memory and a RIFF/WAVE file, building and parsing the bytes by hand
 * so the result doesn't depend on the machine's byte order. Writing puts a fixed header of 44
 * bytes before the samples. Reading walks the chunks instead of assuming that layout, so extra
 * chunks before the samples are passed over.
 */
#include "engine/audio/WavFile.h"

#include <fstream>
#include <iterator>

namespace rw {
namespace {

void Put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void Put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

// The caller must make sure that four bytes exist from `at`. The last byte is taken first because
// it is the most significant: 10 00 00 00 reads as 16.
uint32_t Get32(const std::string& in, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(in[at + i]);
    return v;
}

uint16_t Get16(const std::string& in, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(in[at]) |
                                 (static_cast<unsigned char>(in[at + 1]) << 8));
}

}  // namespace

bool WriteWav(const std::string& path, const WavSound& sound) {
    const uint32_t dataBytes = static_cast<uint32_t>(sound.samples.size() * sizeof(int16_t));
    std::string header;
    header += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data chunk's header make 36.
    Put32(header, 36 + dataBytes);
    header += "WAVEfmt ";
    Put32(header, 16);
    Put16(header, 1);  // PCM
    Put16(header, static_cast<uint16_t>(sound.channels));
    Put32(header, static_cast<uint32_t>(sound.sampleRate));
    // Bytes per second, then bytes per frame: 48000 Hz stereo gives 192000 and 4.
    Put32(header, static_cast<uint32_t>(sound.sampleRate * sound.channels * 2));
    Put16(header, static_cast<uint16_t>(sound.channels * 2));
    Put16(header, 16);
    header += "data";
    Put32(header, dataBytes);
    std::string data(dataBytes, '\0');
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        // Goes through unsigned so that negative samples split into plain bytes: -2 becomes FE FF.
        const uint16_t v = static_cast<uint16_t>(sound.samples[i]);
        data[2 * i] = static_cast<char>(v & 0xFF);
        data[2 * i + 1] = static_cast<char>(v >> 8);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(header.data(), static_cast<std::streamsize>(header.size()));
    file.write(data.data(), static_cast<std::streamsize>(data.size()));
    // Closed before the state is read, because buffered bytes may fail to reach the disk only at
    // this point.
    file.close();
    return static_cast<bool>(file);
}

std::optional<WavSound> ReadWav(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    const std::string in((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (in.size() < 12 || in.compare(0, 4, "RIFF") != 0 || in.compare(8, 4, "WAVE") != 0) return std::nullopt;
    WavSound sound;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= in.size();) {
        const std::string id = in.substr(at, 4);
        const size_t size = Get32(in, at + 4);
        const size_t body = at + 8;
        // A chunk that claims more bytes than the file holds fails the whole read, which also
        // keeps the reads below inside the string.
        if (body + size > in.size()) return std::nullopt;
        // At least 16 bytes are needed, since the bits per sample are read at offset 14.
        if (id == "fmt " && size >= 16) {
            if (Get16(in, body) != 1 || Get16(in, body + 14) != 16) return std::nullopt;
            sound.channels = Get16(in, body + 2);
            sound.sampleRate = static_cast<int>(Get32(in, body + 4));
            haveFormat = sound.channels > 0;
        } else if (id == "data" && haveFormat) {
            // Halving the size drops an odd last byte.
            sound.samples.resize(size / 2);
            for (size_t i = 0; i < sound.samples.size(); ++i)
                sound.samples[i] = static_cast<int16_t>(Get16(in, body + 2 * i));
            return sound;
        }
        // Chunks start on even offsets, so an odd size is followed by a padding byte: a body of 5
        // bytes moves on by 6.
        at = body + size + (size & 1);
    }
    // Reached when no data chunk follows a usable format chunk.
    return std::nullopt;
}

}  // namespace rw

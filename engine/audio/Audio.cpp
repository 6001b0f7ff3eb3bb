/*
 * Holds the program's single audio output, filling an empty slot with a silent device on demand.
 */
#include "engine/audio/Audio.h"

namespace rw {
namespace {
class SilentAudioDevice final : public AudioDevice {
  public:
    void PlayOneShot(std::shared_ptr<const AudioClip>, float, float) override {}
};

std::unique_ptr<AudioDevice>& Installed() {
    static std::unique_ptr<AudioDevice> output;
    return output;
}
}  // namespace

AudioDevice& Audio::Output() {
    auto& output = Installed();
    if (!output) output = std::make_unique<SilentAudioDevice>();
    return *output;
}

// Destroys the previous device, so a reference kept from Output() dangles.
void Audio::SetOutput(std::unique_ptr<AudioDevice> output) {
    Installed() = std::move(output);
}

}  // namespace rw

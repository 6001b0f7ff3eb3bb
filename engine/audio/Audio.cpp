/*
 * Keeps the current context's sound output in a slot that belongs to that context, and fills an
 * empty slot with a silent device whenever the output is asked for.
 */
#include "engine/audio/Audio.h"

#include "engine/core/EngineContext.h"

namespace rw {
namespace {
class SilentAudioDevice final : public AudioDevice {
  public:
    void PlayOneShot(std::shared_ptr<const AudioClip>, float, float) override {}
};

struct Installed final : ContextSystem {
    std::unique_ptr<AudioDevice> output;
};

std::unique_ptr<AudioDevice>& Installed() {
    return EngineContext::Current().system<struct Installed>().output;
}
}  // namespace

AudioDevice& Audio::Output() {
    auto& output = Installed();
    if (!output) output = std::make_unique<SilentAudioDevice>();
    return *output;
}

// The device installed before is destroyed here, so a reference taken from Output must not outlive
// this call.
void Audio::SetOutput(std::unique_ptr<AudioDevice> output) {
    Installed() = std::move(output);
}

}  // namespace rw

/*
 * Forwards a clip to the installed output, multiplying the source's volume by the call's scale.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"

namespace rw {

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) return;
    Audio::Output().PlayOneShot(std::move(clip), pitch, volume * volumeScale);
}

}  // namespace rw

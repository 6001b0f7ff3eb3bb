/*
 * Maps each switch onto one boolean preference, and builds each flip from the matching getter and
 * setter.
 */
#include "services/sound/SoundService.h"

#include "services/storage/PreferenceService.h"

namespace Brenmoor::Sound {

using Storage::PreferenceService;

bool SoundService::GetStateSound() {
    return PreferenceService::Get<bool>(SOUND_KEY, true);
}

void SoundService::SetStateSound(bool state) {
    PreferenceService::Set<bool>(SOUND_KEY, state);
}

void SoundService::EnableOrDisableSound() {
    // A switch never set reads as true, so its first flip stores false.
    SetStateSound(!GetStateSound());
}

bool SoundService::GetStateMusic() {
    return PreferenceService::Get<bool>(MUSIC_KEY, true);
}

void SoundService::SetStateMusic(bool state) {
    PreferenceService::Set<bool>(MUSIC_KEY, state);
}

void SoundService::EnableOrDisableMusic() {
    // This changes the stored value and does not itself stop or start the loop; GameMusic::Refresh
    // does that when called.
    SetStateMusic(!GetStateMusic());
}

bool SoundService::GetStateVibrate() {
    return PreferenceService::Get<bool>(VIBRATE_KEY, true);
}

void SoundService::SetStateVibrate(bool state) {
    PreferenceService::Set<bool>(VIBRATE_KEY, state);
}

void SoundService::EnableOrDisableVibrate() {
    SetStateVibrate(!GetStateVibrate());
}

}  // namespace Brenmoor::Sound

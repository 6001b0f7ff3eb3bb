/*
 * Turns an effect's number or key into a clip and plays it from a short-lived object in the active
 * scene. Both public play calls look the clip up first and meet in Play, which checks the sound
 * switch and the scene. Preparing walks the same key table by index, either one clip a frame
 * through SoundsWarmup or all at once through PrepareAll.
 */
#include "services/sound/SoundsHelper.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "services/sound/SoundService.h"

namespace {
// Resource keys by the value of SoundsHelper::Sound.
constexpr const char* KEYS[] = {
    "get-diamond", "spawn-flag", "add-coin", "pick-up",    "door", "take-picture",
    "victory",     "inflate",    "twist",    "twist-fold", "pop",
};
// Bounds both the lookup and the preparing, so a new Sound value needs its key at the same
// position in KEYS.
constexpr int KEY_COUNT = static_cast<int>(sizeof(KEYS) / sizeof(KEYS[0]));
}  // namespace

void SoundsHelper::PlaySound(Sound sound, float pitch) {
    Play(GetAudioClipByEnum(sound), pitch);
}

void SoundsHelper::PlaySoundByKey(const std::string& key, float pitch) {
    Play(GetAudioClipByKey(key), pitch);
}

void SoundsHelper::Play(std::shared_ptr<const rw::AudioClip> clip, float pitch) {
    if (!Brenmoor::Sound::SoundService::GetStateSound()) return;
    rw::Scene* scene = rw::SceneManager::GetActiveScene();
    if (!scene) return;
    rw::GameObject* object = scene->CreateGameObject("Sound");
    auto* source = object->AddComponent<rw::AudioSource>();
    source->pitch = pitch;
    // The object goes once its sound has played: a roll plays hundreds, which would otherwise pile up in
    // the scene until it ends.
    const float seconds = clip && pitch > 0 ? static_cast<float>(clip->durationSeconds()) / pitch : 0.0f;
    // The clip is moved away here, so its length has to be read before this: 1 second at pitch 2
    // gives 0.5.
    source->PlayOneShot(std::move(clip));
    // The object may already be gone when the task runs, so the task tests a Ref instead of
    // keeping the raw pointer.
    const rw::Ref<rw::GameObject> self(object);
    source->RunAfter(std::isfinite(seconds) ? seconds : 0.0f, [self] {
        if (self) rw::Destroy(self.Get());
    });
}

std::shared_ptr<const rw::AudioClip> SoundsHelper::GetAudioClipByEnum(Sound sound) {
    const int value = static_cast<int>(sound);
    if (value < 0 || value >= KEY_COUNT) return nullptr;
    return GetAudioClipByKey(KEYS[value]);
}

std::shared_ptr<const rw::AudioClip> SoundsHelper::GetAudioClipByKey(const std::string& key) {
    return rw::Resources::Load<rw::AudioClip>("Sounds/" + key);
}

void SoundsHelper::PrepareAll() {
    for (int i = 0; PrepareOne(i); ++i) {
    }
}

bool SoundsHelper::PrepareOne(int index) {
    if (index < 0) return false;
    // With 11 keys in the table, index 11 is the loss, 12 the tick, and 13 ends the walk.
    if (index < KEY_COUNT) {
        GetAudioClipByKey(KEYS[index]);
    } else if (index == KEY_COUNT) {
        GetAudioClipByKey(LOSE_KEY);
    } else if (index == KEY_COUNT + 1) {
        GetAudioClipByKey(TICK_KEY);
    } else {
        return false;
    }
    return true;
}

void SoundsWarmup::Update() {
    if (!SoundsHelper::PrepareOne(_next++)) enabled = false;
}

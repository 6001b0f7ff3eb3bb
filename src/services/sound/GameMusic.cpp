/*
 * Keeps the theme's loop playing while the music switch is on. Refresh chooses between stopping,
 * playing a registered loop and starting a maker. Update then steps that maker and registers its
 * clip, which Play loads back by `path`.
 */
#include "services/sound/GameMusic.h"

#include "engine/audio/Audio.h"
#include "engine/core/Resources.h"
#include "services/sound/SoundService.h"

using Brenmoor::Sound::SoundService;

void GameMusic::Awake() {
    Instance = this;
}

void GameMusic::Start() {
    Refresh();
}

void GameMusic::Update() {
    if (!_making || !_making->Step()) return;
    if (auto clip = _making->clip()) rw::Resources::Register<rw::AudioClip>(path, clip);
    _making.reset();
    // The switch may have gone off during the making; the registered clip then waits for a later
    // Refresh.
    if (SoundService::GetStateMusic()) Play();
}

void GameMusic::Refresh() {
    if (!SoundService::GetStateMusic()) {
        rw::Audio::Output().StopLoop();
        return;
    }
    if (rw::Resources::Exists<rw::AudioClip>(path)) {
        Play();
    } else if (!_making && maker) {
        _making = maker();
    }
}

void GameMusic::Play() {
    if (auto clip = rw::Resources::Load<rw::AudioClip>(path)) rw::Audio::Output().PlayLoop(clip, VOLUME);
}

void GameMusic::DuckUnder(const std::shared_ptr<const rw::AudioClip>& clip) {
    if (clip) rw::Audio::Output().DuckLoop(static_cast<float>(clip->durationSeconds()));
}

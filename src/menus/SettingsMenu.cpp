/*
 * Connects three switches to the sound service's settings. A click flips its setting in the
 * service, sound and music then act on the audio already playing, and the icon is loaded again
 * from the service's state. The panel keeps no copy of a setting, so an icon is right only after
 * its refresh has run.
 */
#include "menus/SettingsMenu.h"

#include <functional>

#include "engine/audio/Audio.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "services/sound/GameMusic.h"
#include "services/sound/SoundService.h"

using Brenmoor::Sound::SoundService;

namespace {

// An unset object, or one without a Button, is passed over, so the panel works with a switch left
// out.
void OnClick(const rw::Ref<rw::GameObject>& object, std::function<void()> action) {
    if (!object) return;
    if (auto* button = object->GetComponent<rw::Button>()) button->onClick.AddListener(std::move(action));
}

void ShowIcon(const rw::Ref<rw::GameObject>& object, bool on, const char* iconOn, const char* iconOff) {
    if (!object) return;
    if (auto* image = object->GetComponent<rw::Image>())
        image->sprite = rw::Resources::Load<rw::Sprite>(on ? iconOn : iconOff);
}

}  // namespace

void SettingsMenu::Awake() {
    Instance = this;
}

void SettingsMenu::Start() {
    const rw::Ref<SettingsMenu> self(this);
    OnClick(VibrateButton, [self] {
        // The flip stands outside the check on self, as the setting belongs to the service; only
        // the icon needs the panel.
        SoundService::EnableOrDisableVibrate();
        if (self) self->RefreshVibrate();
    });
    OnClick(SoundButton, [self] {
        if (self) self->SoundClicked();
    });
    OnClick(MusicButton, [self] {
        if (self) self->MusicClicked();
    });
    RefreshVibrate();
    RefreshSound();
    RefreshMusic();
}

void SettingsMenu::ToggleMenu() {
    // Each switch inverts its own flag, so they must start out alike: one shown while the others
    // are hidden would stay opposite to them.
    for (const rw::Ref<rw::GameObject>& item : {VibrateButton, SoundButton, MusicButton})
        if (item) item->SetActive(!item->activeSelf());
}

void SettingsMenu::VibrateClicked() {
    SoundService::EnableOrDisableVibrate();
    RefreshVibrate();
}

void SettingsMenu::SoundClicked() {
    SoundService::EnableOrDisableSound();
    // Read after the flip, so false means the effects have just been turned off.
    if (!SoundService::GetStateSound()) rw::Audio::Output().StopOneShots();
    RefreshSound();
}

void SettingsMenu::MusicClicked() {
    SoundService::EnableOrDisableMusic();
    // Without a GameMusic the loop is stopped directly when music is now off, and nothing here
    // starts one when it is on.
    if (GameMusic* music = GameMusic::Instance.Get()) {
        music->Refresh();
    } else if (!SoundService::GetStateMusic()) {
        rw::Audio::Output().StopLoop();
    }
    RefreshMusic();
}

void SettingsMenu::RefreshVibrate() {
    ShowIcon(VibrateButton, SoundService::GetStateVibrate(), ICON_VIBRATE_ON, ICON_VIBRATE_OFF);
}

void SettingsMenu::RefreshSound() {
    ShowIcon(SoundButton, SoundService::GetStateSound(), ICON_SOUND_ON, ICON_SOUND_OFF);
}

void SettingsMenu::RefreshMusic() {
    ShowIcon(MusicButton, SoundService::GetStateMusic(), ICON_MUSIC_ON, ICON_MUSIC_OFF);
}

/*
 * Keeps the vibration icon in step with the stored setting. A click flips the setting through
 * SoundService, and RefreshVibrate then reads it back to choose the sprite, so the store stays the
 * one source of truth.
 */
#include "menus/SettingsMenu.h"

#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "services/sound/SoundService.h"

using Brenmoor::Sound::SoundService;

void SettingsMenu::Awake() {
    Instance = this;
}

void SettingsMenu::Start() {
    if (VibrateButton) {
        if (auto* button = VibrateButton->GetComponent<rw::Button>()) {
            const rw::Ref<SettingsMenu> self(this);
            button->onClick.AddListener([self] {
                SoundService::EnableOrDisableVibrate();
                if (self) self->RefreshVibrate();
            });
        }
    }
    // Outside the button check, so the icon is right even when the object has no button component.
    RefreshVibrate();
}

void SettingsMenu::ToggleMenu() {
    if (VibrateButton) VibrateButton->SetActive(!VibrateButton->activeSelf());
}

void SettingsMenu::VibrateClicked() {
    SoundService::EnableOrDisableVibrate();
    RefreshVibrate();
}

void SettingsMenu::RefreshVibrate() {
    if (!VibrateButton) return;
    auto* image = VibrateButton->GetComponent<rw::Image>();
    if (!image) return;
    image->sprite =
        rw::Resources::Load<rw::Sprite>(SoundService::GetStateVibrate() ? ICON_VIBRATE_ON : ICON_VIBRATE_OFF);
}

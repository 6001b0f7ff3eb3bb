#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

// The settings panel: three switches, vibration, sound effects and music, each a button whose icon shows
// the stored setting. They open and close together.
class SettingsMenu : public rw::Component {
  public:
    static inline rw::Ref<SettingsMenu> Instance;

    static constexpr const char* ICON_VIBRATE_ON = "Images/icon-vibrate-on";
    static constexpr const char* ICON_VIBRATE_OFF = "Images/icon-vibrate-off";
    static constexpr const char* ICON_SOUND_ON = "Images/icon-sound-on";
    static constexpr const char* ICON_SOUND_OFF = "Images/icon-sound-off";
    static constexpr const char* ICON_MUSIC_ON = "Images/icon-music-on";
    static constexpr const char* ICON_MUSIC_OFF = "Images/icon-music-off";

    // The switches: each a button and an image, shown or hidden as a whole.
    rw::Ref<rw::GameObject> VibrateButton;
    rw::Ref<rw::GameObject> SoundButton;
    rw::Ref<rw::GameObject> MusicButton;

    void Awake() override;
    // Wires each switch's click (flip, then refresh) and shows the stored settings.
    void Start() override;

    // Shows the switches if hidden, hides them if shown.
    void ToggleMenu();
    // Flips the vibration setting and shows it. The toggle's own click already does this.
    void VibrateClicked();
    // Flips the sound effects' setting and shows it; off, the effects playing stop at once.
    void SoundClicked();
    // Flips the music's setting and shows it; the loop stops or starts at once.
    void MusicClicked();
    // Show the stored settings on the switches' images.
    void RefreshVibrate();
    void RefreshSound();
    void RefreshMusic();
};

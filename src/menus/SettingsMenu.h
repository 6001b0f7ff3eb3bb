#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

// The settings panel: one working control, the vibration toggle, whose icon shows the stored setting.
class SettingsMenu : public rw::Component {
  public:
    static inline rw::Ref<SettingsMenu> Instance;

    static constexpr const char* ICON_VIBRATE_ON = "Images/icon-vibrate-on";
    static constexpr const char* ICON_VIBRATE_OFF = "Images/icon-vibrate-off";

    // The toggle: a button and an image, shown or hidden as a whole.
    rw::Ref<rw::GameObject> VibrateButton;

    void Awake() override;
    // Wires the toggle's click (flip, then refresh) and shows the stored setting.
    void Start() override;

    // Shows the toggle if hidden, hides it if shown.
    void ToggleMenu();
    // Flips the vibration setting and shows it. The toggle's own click already does this.
    void VibrateClicked();
    // Sound has no working control.
    void SoundClicked() {}
    // Shows the stored vibration setting on the toggle's image.
    void RefreshVibrate();
};

#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// The overlay that greets the player at the start of every level: level label, diamond balance, settings
// button, a full block and the tap-to-start prompt over a dimmed backdrop. Show and Hide move the blocks
// in and out by animating their anchors; each runs once until ResetValue.
class MainMenuManager : public rw::Component {
  public:
    static inline rw::Ref<MainMenuManager> Instance;

    rw::Ref<rw::RectTransform> levelContainer;
    rw::Ref<rw::RectTransform> tapToStartContainer;
    rw::Ref<rw::RectTransform> settingsContainer;
    rw::Ref<rw::RectTransform> upgradeItemContainer;
    rw::Ref<rw::RectTransform> moneyContainer;
    rw::Ref<rw::Image> background;
    // Carries the button that opens and closes the settings panel.
    rw::Ref<rw::GameObject> settingsButton;
    rw::Ref<rw::Text> levelText;
    rw::Ref<rw::Text> countMoney;
    // The daily level's button (top right), its title and the line under it (the streak, or that today's
    // is won). While the daily level is played it leads back to the saved level.
    rw::Ref<rw::RectTransform> dailyContainer;
    rw::Ref<rw::GameObject> dailyButton;
    rw::Ref<rw::Text> dailyTitle;
    rw::Ref<rw::Text> dailyNote;

    static constexpr float BACKGROUND_ALPHA = 0.4f;
    static constexpr float SETTINGS_Y = -95.0f;
    static constexpr float DAILY_Y = -95.0f;
    static constexpr float DAILY_HIDDEN_Y = 160.0f;

    void Awake() override;
    void Start() override;

    // Plays the show animation once; when it ends a game still in the main menu goes to play.
    void Show();
    // Plays the hide animation once and runs onEndAnimation when it ends; a second call runs nothing.
    void Hide(std::function<void()> onEndAnimation);
    bool IsTotallyShow() const { return _isTotallyShow; }
    // Hide has been called: the menu is leaving or gone.
    bool IsHiding() const { return _isHide; }
    // Lets Show and Hide run again.
    void ResetValue();
    void SettingsClicked();
    // Plays today's daily level, or, while one is played, goes back to the saved level.
    void DailyClicked();
    // Whether a press at a screen point falls on one of the menu's buttons that must not start the level.
    bool OwnsPress(rw::Vec2 screen);
    // Into the main menu, by loading the active scene again.
    void GoToMainMenu();

  private:
    bool _isShow = false;
    bool _isTotallyShow = false;
    bool _isHide = false;
};

/*
 * Tests the settings panel and its vibration, sound and music switches against the stored values
 * and the icons shown. The fixture gives each test an empty store, and a test then builds the
 * screens and works the switches, either by taps at their place on the screen or by direct clicks.
 * After that it compares the key in the store with the sprite on the button. The last two tests
 * cover the links of a settings item to its own object and the shown flag of the end level menu.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "menus/ScreensScene.h"
#include "menus/SettingsMenuItem.h"
#include "services/sound/SoundService.h"
#include "services/storage/PreferenceService.h"

namespace {

using Brenmoor::Sound::SoundService;
using Brenmoor::Storage::PreferenceService;

class SettingsMenuTest : public ScreensTest {
  protected:
    // Valid only once the screens are built, as the reference is filled in by Build.
    rw::GameObject& toggle() { return *screens.settingsMenu->VibrateButton; }
    // Compares sprites, so it relies on loading the same path again giving an equal one.
    bool ShowsOn() {
        return toggle().GetComponent<rw::Image>()->sprite ==
               rw::Resources::Load<rw::Sprite>(SettingsMenu::ICON_VIBRATE_ON);
    }
    bool ShowsOff() {
        return toggle().GetComponent<rw::Image>()->sprite ==
               rw::Resources::Load<rw::Sprite>(SettingsMenu::ICON_VIBRATE_OFF);
    }
    // 1 is on, 0 is off, and -1 means the key was never written, which a read as bool with a
    // default would hide.
    int32_t Stored() { return rw::Device::Store().GetInt(SoundService::VIBRATE_KEY, -1); }
    // Taps the centre of an element through the pointer, as a finger would.
    void TapOn(const rw::GameObject& o) {
        // The centre is worked out at the moment of the tap, so an element still sliding into
        // place could be missed.
        input->Tap(CentreOf(o));
        Play();
    }
    // Shows the main menu so that its settings button is in its corner.
    void BuildShown() {
        Build();
        screens.mainMenuManager->Show();
        host.Seconds(1.1);
    }
};

TEST_F(SettingsMenuTest, TheToggleFlipsTheStoredSettingAndItsIcon) {
    BuildShown();
    EXPECT_TRUE(ShowsOn()) << "a fresh install vibrates";
    EXPECT_FALSE(toggle().activeSelf()) << "the panel starts closed";

    TapOn(*screens.mainMenuManager->settingsButton);
    // A closed panel could not take the next tap, so the test stops here if it did not open.
    ASSERT_TRUE(toggle().activeInHierarchy());
    TapOn(toggle());
    EXPECT_EQ(Stored(), 0);
    EXPECT_TRUE(ShowsOff());
    TapOn(toggle());
    EXPECT_EQ(Stored(), 1);
    EXPECT_TRUE(ShowsOn());

    // A second press of the settings button closes the panel again.
    TapOn(*screens.mainMenuManager->settingsButton);
    EXPECT_FALSE(toggle().activeSelf());
}

TEST_F(SettingsMenuTest, TheIconShowsTheStoredSettingWhenTheSceneStarts) {
    // Written before the scene exists, so the off icon has to come from the store and not from a
    // click.
    PreferenceService::Set<bool>(SoundService::VIBRATE_KEY, false);
    Build();
    EXPECT_TRUE(ShowsOff());
}

TEST_F(SettingsMenuTest, ManyClicksInOneFrameEndConsistent) {
    BuildShown();
    screens.settingsMenu->ToggleMenu();
    // The state carries over between rounds: from on, 1 click gives off, 2 leave it off, 7 give on
    // and 10 leave it on.
    for (int clicks : {1, 2, 7, 10}) {
        SCOPED_TRACE(clicks);
        const bool before = SoundService::GetStateVibrate();
        auto* button = toggle().GetComponent<rw::Button>();
        // No frame runs between the clicks, so each has to build on the value left by the one
        // before, not on one read once a frame.
        for (int i = 0; i < clicks; ++i)
            button->Click();
        host.Frames(1);
        const bool expected = clicks % 2 ? !before : before;
        EXPECT_EQ(SoundService::GetStateVibrate(), expected);
        EXPECT_EQ(Stored(), expected ? 1 : 0);
        EXPECT_EQ(ShowsOn(), expected);
        EXPECT_EQ(ShowsOff(), !expected);
    }
}

// The sound and music switches: their keys, buttons and icons.
struct Switch {
    const char* key;
    // A pointer to member, because this table exists before any menu does; each test applies it to
    // the menu it has just built.
    rw::Ref<rw::GameObject> SettingsMenu::*object;
    const char* iconOn;
    const char* iconOff;
};
const Switch kSwitches[] = {
    {SoundService::SOUND_KEY, &SettingsMenu::SoundButton, SettingsMenu::ICON_SOUND_ON,
     SettingsMenu::ICON_SOUND_OFF},
    {SoundService::MUSIC_KEY, &SettingsMenu::MusicButton, SettingsMenu::ICON_MUSIC_ON,
     SettingsMenu::ICON_MUSIC_OFF},
};

// They work as the vibration toggle does, each on its own key, and all three open and close together.
TEST_F(SettingsMenuTest, TheSoundAndMusicSwitchesFlipTheirOwnKeysAndIcons) {
    BuildShown();
    TapOn(*screens.mainMenuManager->settingsButton);
    for (const Switch& s : kSwitches) {
        SCOPED_TRACE(s.key);
        rw::GameObject& button = *(screens.settingsMenu.Get()->*s.object);
        // Reads the sprite anew on each call, since the taps below replace it.
        const auto icon = [&] { return button.GetComponent<rw::Image>()->sprite; };
        ASSERT_TRUE(button.activeInHierarchy()) << "the cog opens every switch";
        EXPECT_EQ(icon(), rw::Resources::Load<rw::Sprite>(s.iconOn)) << "a fresh install plays";
        TapOn(button);
        EXPECT_EQ(rw::Device::Store().GetInt(s.key, -1), 0);
        EXPECT_EQ(icon(), rw::Resources::Load<rw::Sprite>(s.iconOff));
        TapOn(button);
        EXPECT_EQ(rw::Device::Store().GetInt(s.key, -1), 1);
        EXPECT_EQ(icon(), rw::Resources::Load<rw::Sprite>(s.iconOn));
    }
    // Shows that neither switch writes to the vibration key: it is still absent, not merely on.
    EXPECT_EQ(Stored(), -1) << "vibration was never touched";
    TapOn(*screens.mainMenuManager->settingsButton);
    for (const Switch& s : kSwitches)
        EXPECT_FALSE((screens.settingsMenu.Get()->*s.object)->activeSelf());
}

TEST_F(SettingsMenuTest, ManySwitchClicksInOneFrameEndConsistent) {
    BuildShown();
    screens.settingsMenu->ToggleMenu();
    for (const Switch& s : kSwitches) {
        rw::GameObject& button = *(screens.settingsMenu.Get()->*s.object);
        for (int clicks : {1, 2, 7, 10}) {
            SCOPED_TRACE(std::string(s.key) + " x" + std::to_string(clicks));
            // The default of true matters in the first round, when the key is not yet stored and
            // the switch counts as on.
            const bool before = PreferenceService::Get<bool>(s.key, true);
            for (int i = 0; i < clicks; ++i)
                button.GetComponent<rw::Button>()->Click();
            host.Frames(1);
            const bool expected = clicks % 2 ? !before : before;
            // The missing-key value -1 matches neither outcome, so this also proves that the
            // clicks wrote the key.
            EXPECT_EQ(rw::Device::Store().GetInt(s.key, -1), expected ? 1 : 0);
            EXPECT_EQ(button.GetComponent<rw::Image>()->sprite,
                      rw::Resources::Load<rw::Sprite>(expected ? s.iconOn : s.iconOff));
        }
    }
}

TEST_F(SettingsMenuTest, ItemsKeepTheirOwnImageAndTransform) {
    Build();
    auto* item = toggle().GetComponent<SettingsMenuItem>();
    ASSERT_NE(item, nullptr);
    // Both references must lead to components of the very object that holds the item, not to those
    // of another switch.
    EXPECT_EQ(item->ImageItem.Get(), toggle().GetComponent<rw::Image>());
    EXPECT_EQ(item->TransformItem.Get(), &toggle().transform());
}

TEST_F(SettingsMenuTest, EndLevelShowOnlyRecordsThatItWasShown) {
    Build();
    EXPECT_FALSE(screens.endLevelMenuManager->IsShown());
    for (int i = 0; i < 5; ++i)
        screens.endLevelMenuManager->Show();
    // Repeated calls must leave the flag set.
    EXPECT_TRUE(screens.endLevelMenuManager->IsShown());
}

}  // namespace

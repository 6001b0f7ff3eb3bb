#pragma once

#include <functional>

#include "content/screens/HudLayout.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "levels/ThemeType.h"
#include "menus/EndLevelMenuManager.h"
#include "menus/LoseMenuManager.h"
#include "menus/MainMenuManager.h"
#include "menus/SettingsMenu.h"
#include "menus/ShopMenu.h"
#include "menus/WinMenuManager.h"

// The screens of the level scene, built for a theme: the main menu with its settings panel, the in-game
// screen, and the win, lose and end-level screens. The managers sit on one object that stays active, so
// a result arrives while its canvas is still hidden. The main menu's canvas starts shown; the others
// start hidden until the game manager shows the one of the state.
struct LevelScreens {
    rw::Ref<rw::Canvas> MainMenu, InGameMenu, WinMenu, LoseMenu, EndLevelMenu;
    rw::Ref<MainMenuManager> mainMenuManager;
    rw::Ref<EndLevelMenuManager> endLevelMenuManager;
    rw::Ref<WinMenuManager> winMenuManager;
    rw::Ref<LoseMenuManager> loseMenuManager;
    rw::Ref<SettingsMenu> settingsMenu;
    rw::Ref<ShopMenu> shopMenu;
    // The main menu's bag, which opens the shop.
    rw::Ref<rw::Button> shopButton;
    // The main menu's prompt, as a button over the lower part of the screen.
    rw::Ref<rw::Button> tapToStart;
    // The in-game level label.
    rw::Ref<rw::Text> levelText;
    // The in-game restart button; the scene gives it its action.
    rw::Ref<rw::Button> restartButton;
    // The hint that a held finger speeds up a roll, on a canvas of its own that every state leaves up.
    rw::Ref<rw::GameObject> fastForwardHint;
    rw::Ref<rw::Text> fastForwardText;
    // The in-game hint button and its price tag: the label, its diamond and the tag that shakes.
    rw::Ref<rw::Button> hintButton;
    rw::Ref<rw::Text> hintPrice;
    rw::Ref<rw::GameObject> hintDiamond;
    rw::Ref<rw::RectTransform> hintPriceTag;
    // Places every HUD item above and frames the board around them; the scene gives it the camera, the
    // board and the game manager.
    rw::Ref<HudLayout> hudLayout;
};

LevelScreens BuildLevelScreens(rw::Scene& scene, ThemeType theme);

#pragma once

#include "content/screens/LevelScreens.h"
#include "content/screens/ScreenTheme.h"

// One builder per screen; each fills its part of `out`. The managers go on `managers`.
void BuildMainMenuScreen(rw::Scene& scene, const ScreenTheme& theme, rw::GameObject& managers,
                         LevelScreens& out);
void BuildInGameScreen(rw::Scene& scene, const ScreenTheme& theme, LevelScreens& out);
// The held-roll hint, on a canvas of its own above the in-game screen.
void BuildRollHint(rw::Scene& scene, const ScreenTheme& theme, LevelScreens& out);
void BuildWinScreen(rw::Scene& scene, const ScreenTheme& theme, rw::GameObject& managers, LevelScreens& out);
void BuildLoseScreen(rw::Scene& scene, const ScreenTheme& theme, rw::GameObject& managers, LevelScreens& out);
void BuildShopScreen(rw::Scene& scene, const ScreenTheme& theme, ThemeType themeType,
                     rw::GameObject& managers, LevelScreens& out);
void BuildEndLevelScreen(rw::Scene& scene, const ScreenTheme& theme, rw::GameObject& managers,
                         LevelScreens& out);

// The diamond balance pill at the top centre: a dark pill, the diamond icon at its left, the count.
struct BalancePill {
    rw::RectTransform* block;
    rw::Image* icon;
    rw::Text* count;
};
BalancePill BuildBalancePill(rw::Scene& scene, rw::Transform& parent, const ScreenTheme& theme);

// A prompt near the bottom that breathes while it waits ("TAP TO START").
rw::Text* BuildPrompt(rw::Scene& scene, rw::Transform& parent, const char* text, const ScreenTheme& theme);

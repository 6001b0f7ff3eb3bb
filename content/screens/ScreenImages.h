#pragma once

// The screens' pictures, drawn in code and registered as sprites by path: the diamond, the star and its
// empty slot, the settings cog, the restart arrow, the hint bulb, the shop bag, the daily level's calendar
// and the two vibration icons of the settings panel (at the paths SettingsMenu loads).
namespace ScreenImages {
inline constexpr const char* DIAMOND = "Images/diamond";
inline constexpr const char* STAR = "Images/star";
inline constexpr const char* STAR_SLOT = "Images/star-slot";
inline constexpr const char* SETTINGS = "Images/icon-settings";
inline constexpr const char* RESTART = "Images/icon-restart";
inline constexpr const char* HINT = "Images/icon-hint";
inline constexpr const char* SHOP = "Images/icon-shop";
inline constexpr const char* CALENDAR = "Images/icon-calendar";
}  // namespace ScreenImages

// Registers them (each is drawn on its first load). Safe to call more than once: what is registered
// already stays as it is.
void RegisterScreenImages();

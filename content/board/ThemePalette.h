#pragma once

#include "engine/core/Math.h"
#include "levels/ThemeType.h"

// The colours of a theme's board and frame.
struct ThemePalette {
    rw::Vec4 background;
    rw::Vec4 movable;
    rw::Vec4 fixed;
    rw::Vec4 wall;
    rw::Vec4 groove;
    rw::Vec4 border;
};

// The one colour of fixed tiles in every theme, a neutral grey the grooves are cut into as well.
inline const rw::Vec4 TILES_FIXED_COLOR{0x7C / 255.0f, 0x85 / 255.0f, 0x91 / 255.0f, 1.0f};

// A theme outside the enumeration takes the classic colours.
const ThemePalette& PaletteOf(ThemeType theme);

// Every theme, in enumeration order, for content registered once per theme.
inline constexpr ThemeType ALL_THEMES[] = {ThemeType::CLASSIC, ThemeType::WOOD, ThemeType::MONEY,
                                           ThemeType::POPCORN};

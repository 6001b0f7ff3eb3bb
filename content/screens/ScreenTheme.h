#pragma once

#include "engine/core/Math.h"
#include "levels/ThemeType.h"

// The colours the screens take from a level's theme: the accent of buttons and bands (the theme's border
// colour), the cards, and the dark ink of shadows and dimmed backdrops.
struct ScreenTheme {
    rw::Vec4 accent;
    rw::Vec4 accentDark;
    rw::Vec4 card;
    rw::Vec4 ink;

    static ScreenTheme For(ThemeType theme);
};

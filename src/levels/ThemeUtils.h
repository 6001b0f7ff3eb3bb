#pragma once

#include <string>

#include "levels/ThemeType.h"

// The display name of a theme, the form that material and glass resource paths use. A static lookup only:
// no scene needs an instance.
class ThemeUtils {
  public:
    ThemeUtils() = delete;

    // "Classic", "Wood", "Money" or "Popcorn"; the empty text for a value outside the enumeration.
    static std::string GetNameByTheme(ThemeType theme);
};

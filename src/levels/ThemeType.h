#pragma once

#include <cstdint>
#include <string>

// The visual theme of a level. The numbers are fixed.
enum class ThemeType : int32_t {
    CLASSIC = 0,
    WOOD = 1,
    MONEY = 2,
    POPCORN = 3,
};

// The enumerator's own name ("CLASSIC", "WOOD", "MONEY", "POPCORN"), the form that resource paths formatted
// from the theme value use. A value outside the enumeration gives its decimal number, as an enumeration's
// text does for an unnamed value.
std::string ThemeTypeName(ThemeType theme);

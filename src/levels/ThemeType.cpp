/*
 * Gives a theme's upper-case name by a plain switch; an unnamed value such as 7 comes out as "7".
 */
#include "levels/ThemeType.h"

std::string ThemeTypeName(ThemeType theme) {
    switch (theme) {
        case ThemeType::CLASSIC:
            return "CLASSIC";
        case ThemeType::WOOD:
            return "WOOD";
        case ThemeType::MONEY:
            return "MONEY";
        case ThemeType::POPCORN:
            return "POPCORN";
    }
    return std::to_string(static_cast<int32_t>(theme));
}

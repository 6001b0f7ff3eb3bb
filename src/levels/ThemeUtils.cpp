/*
 * Gives a theme's capitalised name; unlike ThemeTypeName, it has no numeric fallback for a value
 * outside the enumeration.
 */
#include "levels/ThemeUtils.h"

std::string ThemeUtils::GetNameByTheme(ThemeType theme) {
    switch (theme) {
        case ThemeType::CLASSIC:
            return "Classic";
        case ThemeType::WOOD:
            return "Wood";
        case ThemeType::MONEY:
            return "Money";
        case ThemeType::POPCORN:
            return "Popcorn";
    }
    return "";
}

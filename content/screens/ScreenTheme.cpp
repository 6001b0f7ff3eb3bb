/*
 * Picks three hex colours for a theme and derives a fourth, the darker accent, by shading the
 * first.
 */
#include "content/screens/ScreenTheme.h"

#include "engine/render/Color.h"

ScreenTheme ScreenTheme::For(ThemeType theme) {
    using rw::color::FromHex;
    using rw::color::Shade;
    // Accent from the theme's border, card from its background, ink from its walls.
    struct Hex {
        uint32_t accent, card, ink;
    };
    // These values stand for CLASSIC and for a theme without a case of its own.
    Hex hex{0xEF233C, 0x2B2D42, 0x1B1C2B};
    switch (theme) {
        case ThemeType::WOOD:
            hex = {0xB5651D, 0x3E2A1E, 0x2A1B12};
            break;
        case ThemeType::MONEY:
            hex = {0xD4AF37, 0x0F3D2E, 0x0A271D};
            break;
        case ThemeType::POPCORN:
            hex = {0xE63946, 0x7A1F2B, 0x4A1119};
            break;
        case ThemeType::CLASSIC:
        default:
            break;
    }
    const rw::Vec4 accent = FromHex(hex.accent);
    // Positional: the order must match the struct's fields, accent, accentDark, card, ink.
    return {accent, Shade(accent, -0.35f), FromHex(hex.card), FromHex(hex.ink)};
}

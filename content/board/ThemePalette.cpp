#include "content/board/ThemePalette.h"

#include "engine/render/Color.h"

namespace {
using rw::color::FromHex;

// Each groove stands out from the movable tiles and from the fixed grey by a contrast ratio of at least
// 1.5, so the track reads at a glance on every theme.

const ThemePalette CLASSIC{FromHex(0x2B2D42), FromHex(0xEDF2F4), FromHex(0x8D99AE),
                           FromHex(0x1B1C2B), FromHex(0xB3BFCB), FromHex(0xEF233C)};
const ThemePalette WOOD{FromHex(0x3E2A1E), FromHex(0xD9A066), FromHex(0x8C5A3C),
                        FromHex(0x2A1B12), FromHex(0x83522C), FromHex(0x6B4226)};
const ThemePalette MONEY{FromHex(0x0F3D2E), FromHex(0xCFE8C9), FromHex(0x6F9A7A),
                         FromHex(0x0A271D), FromHex(0x8ABB81), FromHex(0xD4AF37)};
const ThemePalette POPCORN{FromHex(0x7A1F2B), FromHex(0xFFF4E0), FromHex(0xD9B48F),
                           FromHex(0x4A1119), FromHex(0xE4B872), FromHex(0xE63946)};
}  // namespace

const ThemePalette& PaletteOf(ThemeType theme) {
    switch (theme) {
        case ThemeType::WOOD:
            return WOOD;
        case ThemeType::MONEY:
            return MONEY;
        case ThemeType::POPCORN:
            return POPCORN;
        default:
            // CLASSIC has no case of its own and lands here, as would a new theme added without
            // one.
            return CLASSIC;
    }
}

#include <gtest/gtest.h>

#include "content/board/ThemePalette.h"
#include "engine/render/Color.h"
#include "levels/ThemeUtils.h"

namespace {

// The groove is the channel the balls run in: on every theme it must stand out from the movable tiles
// and from the fixed tiles' grey it is cut into.
TEST(ThemeContrast, EveryGrooveStandsOutFromTheTilesItIsCutInto) {
    for (const ThemeType theme : ALL_THEMES) {
        SCOPED_TRACE(ThemeUtils::GetNameByTheme(theme));
        const ThemePalette& p = PaletteOf(theme);
        EXPECT_GE(rw::color::ContrastRatio(p.groove, p.movable), 1.5);
        EXPECT_GE(rw::color::ContrastRatio(p.groove, TILES_FIXED_COLOR), 1.5);
    }
}

TEST(ThemeContrast, TheRatioIsTheUsualOneOfRelativeLuminances) {
    using rw::color::FromHex;
    EXPECT_NEAR(rw::color::ContrastRatio(FromHex(0x000000), FromHex(0xFFFFFF)), 21.0, 1e-3);
    EXPECT_NEAR(rw::color::ContrastRatio(FromHex(0xFFFFFF), FromHex(0x000000)), 21.0, 1e-3);
    EXPECT_NEAR(rw::color::ContrastRatio(FromHex(0x777777), FromHex(0xFFFFFF)), 4.48, 0.01);
    EXPECT_NEAR(rw::color::ContrastRatio(FromHex(0x3A86FF), FromHex(0x3A86FF)), 1.0, 1e-6);
}

}  // namespace

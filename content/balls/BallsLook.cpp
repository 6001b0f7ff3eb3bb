/*
 * Holds the fixed table of ball-side colours, one row per theme, that the prefab builders read as
 * they register. Rows are filled by position, so their values must keep the field order of
 * BallsLook.
 */
#include "content/balls/BallsLook.h"

#include "engine/render/Color.h"

using rw::color::FromHex;

const std::vector<BallsLook>& AllBallsLooks() {
    // Built once, on the first call; later calls return the same table, so callers can loop over
    // it without a copy. A rim of FromHex(0, 0.0f) has zero alpha, which makes RegisterBalls pass
    // no rim material. POPCORN lists no named colours, so its balls keep their own.
    static const std::vector<BallsLook> looks{
        {ThemeType::CLASSIC,
         {{"Blue", FromHex(0x3A86FF)},
          {"Pink", FromHex(0xFF5DA2)},
          {"Yellow", FromHex(0xFFD23F)},
          {"Orange", FromHex(0xFF8C42)},
          {"Green", FromHex(0x3BCEAC)}},
         FromHex(0x3A86FF),
         FromHex(0, 0.0f),
         FromHex(0xDCEBFF, 0.45f),
         FromHex(0xFFFFFF, 0.9f),
         FromHex(0xEF233C),
         FromHex(0x1B1C2B, 0.55f),
         FromHex(0x8D99AE),
         FromHex(0xEF233C)},
        {ThemeType::WOOD,
         {{"White", FromHex(0xF6F1E9)}},
         FromHex(0xF6F1E9),
         FromHex(0, 0.0f),
         FromHex(0xF3D9B1, 0.45f),
         FromHex(0xFFF4E0, 0.9f),
         FromHex(0xD9A066),
         FromHex(0x2A1B12, 0.55f),
         FromHex(0x8C5A3C),
         FromHex(0x6B4226)},
        {ThemeType::MONEY,
         {{"Grey", FromHex(0x9AA5A1)}, {"Yellow", FromHex(0xF2C94C)}, {"Orange", FromHex(0xF2994A)}},
         FromHex(0xF2C94C),
         FromHex(0, 0.0f),
         FromHex(0xD8F3DC, 0.45f),
         FromHex(0xF7E7A6, 0.9f),
         FromHex(0xD4AF37),
         FromHex(0x0A271D, 0.55f),
         FromHex(0x6F9A7A),
         FromHex(0xD4AF37)},
        {ThemeType::POPCORN,
         {},
         FromHex(0xFFF1C9),
         FromHex(0xC98A3A),
         FromHex(0xFFF4E0, 0.55f),
         FromHex(0xE63946, 0.95f),
         FromHex(0xF2DDBB),
         FromHex(0x4A1119, 0.55f),
         FromHex(0xD9B48F),
         FromHex(0xE63946)},
    };
    return looks;
}

#pragma once

#include <cstdint>

#ifndef ROLLWAY_PROMOTIONAL_VIDEO
#define ROLLWAY_PROMOTIONAL_VIDEO 0
#endif

// Names the game is built on.
class Constants {
  public:
    Constants() = delete;

    static constexpr const char* CURRENT_LEVEL_KEY = "CurrentLevel";
    static constexpr const char* MONEY_AMOUNT_KEY = "MoneyAmount";
    // Picks the diamond particle whose landing ends a burst on the win screen; not the amount credited.
    static constexpr int32_t DiamondEarnedByLevel = 10;
    // Build switch for recording promotional videos (CMake option ROLLWAY_PROMOTIONAL_VIDEO).
    static constexpr bool IS_PROMOTIONAL_VIDEO = ROLLWAY_PROMOTIONAL_VIDEO != 0;
};

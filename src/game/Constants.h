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
    // Paid hints so far: written with the balance they were paid from.
    static constexpr const char* HINTS_BOUGHT_KEY = "HintsBought";
    // The ball skins bought, one bit per skin, and the one the balls wear (0: the theme's own).
    static constexpr const char* OWNED_SKINS_KEY = "OwnedSkins";
    static constexpr const char* BALL_SKIN_KEY = "BallSkin";
    // The daily level's own record: the date of the last one won ("2027-01-04") and the days won in a row.
    static constexpr const char* DAILY_LAST_KEY = "DailyLast";
    static constexpr const char* DAILY_STREAK_KEY = "DailyStreak";
    // Picks the diamond particle whose landing ends a burst on the win screen; not the amount credited.
    static constexpr int32_t DiamondEarnedByLevel = 10;
    // Build switch for recording promotional videos (CMake option ROLLWAY_PROMOTIONAL_VIDEO).
    static constexpr bool IS_PROMOTIONAL_VIDEO = ROLLWAY_PROMOTIONAL_VIDEO != 0;
};

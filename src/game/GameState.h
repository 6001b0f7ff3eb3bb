#pragma once

#include <cstdint>

// The phase the game is in. The numbers are fixed.
enum class GameState : int32_t {
    MAIN_MENU = 0,
    IN_GAME = 1,
    END_GAME_WIN = 2,
    END_GAME_LOOSE = 3,
    TUTORIAL = 4,
    IS_LOSING = 5,
    IS_END_LEVEL = 6,
    IS_WINNING = 7,
    IS_ROLLING = 8,
};

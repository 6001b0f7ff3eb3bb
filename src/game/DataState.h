#pragma once

#include <cstdint>

#include "game/GameState.h"
#include "levels/DailyLevel.h"

// Process-wide state of the game; scene loads never reset it.
class DataState {
  public:
    DataState() = delete;

    static inline ::GameState GameState = ::GameState::IN_GAME;
    // Working copy of the saved level number, filled by the result screens before they report.
    static inline int32_t CurrentLevel = 1;
    // The level scene plays the daily level of DailyDate instead of the saved level, until the daily
    // level's win screen is left.
    static inline bool PlayingDaily = false;
    static inline CivilDate DailyDate;

    static bool IsPlaying() { return GameState == ::GameState::IN_GAME; }
    static bool IsMainMenu() { return GameState == ::GameState::MAIN_MENU; }
    static bool IsWinMenu() { return GameState == ::GameState::END_GAME_WIN; }
    static bool IsLoseMenu() { return GameState == ::GameState::END_GAME_LOOSE; }
    static bool IsEndLevelMenu() { return GameState == ::GameState::IS_END_LEVEL; }

    // Back to the values of a fresh process (tests).
    static void Reset() {
        GameState = ::GameState::IN_GAME;
        CurrentLevel = 1;
        PlayingDaily = false;
        DailyDate = {};
    }
};

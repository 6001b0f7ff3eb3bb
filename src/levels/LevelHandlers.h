#pragma once

#include <cstdint>

#include "levels/DataLevel.h"

// The catalogue's one operation: a new level description for the saved level number. The catalogue repeats
// every thirteen levels while the number the player sees keeps counting up.
class LevelHandlers {
  public:
    LevelHandlers() = delete;

    // A new level for the saved "CurrentLevel" (1 when absent). Nothing is cached: every call builds new
    // steps, tiles and doors.
    static DataLevel GetDataLevel();

    // A new level for the saved level number `savedLevel`.
    static DataLevel GetDataLevel(int32_t savedLevel);

    // The catalogue entry of a saved level number: 1 to 13 give 0 to 12, then it repeats; 0 and every
    // multiple of 13 give 12. A negative number that is not a multiple of 13 cannot be stored by the game
    // and has no entry of its own; it plays entry 0, the first level, so that a damaged store still gives a
    // playable level instead of one without steps.
    static int GetCatalogueIndex(int32_t savedLevel);
};

#pragma once

#include <cstdint>
#include <memory>

#include "levels/DataLevel.h"
#include "levels/LevelPack.h"

// The catalogue's one operation: a new level description for the saved level number. The levels repeat
// (every thirteen for the catalogue) while the number the player sees keeps counting up.
class LevelHandlers {
  public:
    LevelHandlers() = delete;

    // A new level for the saved "CurrentLevel" (1 when absent), or the daily level while one is played.
    // Nothing is cached: every call builds new steps, tiles and doors.
    static DataLevel GetDataLevel();

    // A new level for the saved level number `savedLevel`.
    static DataLevel GetDataLevel(int32_t savedLevel);

    // The saved "CurrentLevel": the level number the player is on (1 when absent).
    static int32_t SavedLevel();
    // Whether the level GetDataLevel() gives shows the tutorial hand: the catalogue's level 1, whose slide
    // the hand shows; a daily level or a pack's first is another board.
    static bool IsTutorialLevel();

    // The entry of a saved level number: 1 to 13 give 0 to 12, then it repeats; 0 and every multiple of 13
    // give 12 (with a pack of n levels: n instead of 13). A negative number that is not a multiple cannot be
    // stored by the game and has no entry of its own; it plays entry 0, the first level, so that a damaged
    // store still gives a playable level instead of one without steps.
    static int GetCatalogueIndex(int32_t savedLevel);

    // Plays the levels of `pack` in place of the catalogue, in the same loop; none goes back to the
    // catalogue. An empty pack counts as none.
    static void UsePack(std::shared_ptr<const LevelPack> pack);
    // The pack played in place of the catalogue, or null.
    static const LevelPack* Pack();
    // The number of levels in the loop: 13, or the pack's size.
    static int EntryCount();
};

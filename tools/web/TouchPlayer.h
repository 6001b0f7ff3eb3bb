#pragma once

#include <memory>

#include "autoplay/AutoPlayer.h"
#include "autoplay/LevelProbe.h"
#include "engine/input/ScriptedInput.h"

// Plays the saved level in the page through the browser's own touch events. The autoplayer decides each
// gesture against the live scene, into a pointer script that the game never reads; after every frame the
// script's next frame is handed to the page (Module.rollwayTouches: {type: "start" | "move" | "end", x, y}
// in canvas pixels) for a driver to perform as real touches, which the game then hears as a finger's.
// Module.rollwayPlayer tells the driver how far the play is: the player's phase, whether the win screen
// waits for its tap, and the saved level.
class TouchPlayer {
  public:
    explicit TouchPlayer(std::unique_ptr<LevelProbe> probe);

    void AfterFrame();

  private:
    void Publish();

    std::unique_ptr<LevelProbe> _probe;
    rw::ScriptedInput _script;
    rw::PointerState _pointer;
    std::unique_ptr<AutoPlayer> _player;
};

// The page's state for a driver, also without a player: the saved level and whether the win screen waits.
void PublishPageState();

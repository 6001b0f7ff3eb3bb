#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Math.h"

// What a player reads off the level scene between frames: the board's step and whether a slide runs, and
// where on the screen a press would land on a tile. A player acts only through the pointer; this tells
// it where to put the finger, never changes the game.
class LevelProbe {
  public:
    virtual ~LevelProbe() = default;

    // The level scene is up: its board exists.
    virtual bool InLevel() const = 0;
    // The step being played, and whether a tile of it is gliding.
    virtual int32_t CurrentStep() const = 0;
    virtual bool IsSlideRunning() const = 0;
    // A screen point where a press reaches the tile at `index` of the current step, while that tile is at
    // rest in its cell and takes presses there; none otherwise (no tile, gliding, not yet in the physics
    // world, covered by another collider).
    virtual std::optional<rw::Vec2> TilePressPoint(int32_t index) const = 0;
    // A screen point to tap that starts the level without touching a tile.
    virtual rw::Vec2 StartTapPoint() const = 0;
    // Screen pixels the pointer must travel for a swipe to count.
    virtual float SwipeThreshold() const = 0;
};

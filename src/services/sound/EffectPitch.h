#pragma once

#include "levels/DoorType.h"

// The pitches the game's effects play at, where the moment sets them.
namespace EffectPitch {

// A ball through a door: higher through a multiplication, lower through a subtraction.
float Door(DoorType type);
// The star of `number` (1 to 3) lighting: a whole tone higher each.
float Star(int number);
// A blocked swipe: the landing knock, low and dull.
constexpr float BLOCKED = 0.55f;

// Catches close together make a run whose pitch climbs a semitone a catch, up to an octave; a pause
// longer than GAP_SECONDS starts a new run.
class CatchRun {
  public:
    static constexpr double GAP_SECONDS = 0.6;
    static constexpr int TOP = 12;

    // The pitch of a catch at `now` (seconds of game time).
    float Next(double now);

  private:
    int _count = 0;
    double _last = -1e9;
};

}  // namespace EffectPitch

#pragma once

#include <cstdint>

#include "levels/DoorType.h"

// A gate on a track piece that changes the number of balls rolling through it. Shared by reference: the
// tile, the board and the door's display hold the same record, and a subtraction door's value is lowered in
// place during play.
class Door {
  public:
    Door(DoorType t, int32_t v) : type(t), value(v) {}

    // 'x', '+', '/' or '-' for the four types; the character with code 0 for any other value.
    char16_t GetSignType() const;

    DoorType type;
    int32_t value;
};

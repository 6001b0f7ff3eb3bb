#pragma once

#include <cstdint>

// The operation of a door. The numbers are fixed.
enum class DoorType : int32_t {
    MULTIPLICATION = 0,
    ADDITION = 1,
    DIVISION = 2,
    SUBSTRACTION = 3,
};

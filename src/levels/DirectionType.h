#pragma once

#include <cstdint>

// The direction of a slide. UP is toward row 0.
enum class DirectionType : int32_t {
    UP = 0,
    DOWN = 1,
    LEFT = 2,
    RIGHT = 3,
};

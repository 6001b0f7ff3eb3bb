#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "solve/SlideBoard.h"

// Where a slide goes: on the screen, and on the board.

// The screen direction of a swipe that makes it. Screen pixels grow downward; UP is toward the top of the
// board.
inline rw::Vec2 ScreenDirection(DirectionType direction) {
    switch (direction) {
        case DirectionType::UP:
            return {0, -1};
        case DirectionType::DOWN:
            return {0, 1};
        case DirectionType::LEFT:
            return {-1, 0};
        case DirectionType::RIGHT:
            return {1, 0};
    }
    return {0, 0};
}

// The cell the tile lands in (legal or not: the slide rule decides that).
inline int32_t TargetCell(const Slide& slide, int32_t countColumn) {
    switch (slide.direction) {
        case DirectionType::UP:
            return slide.index - countColumn;
        case DirectionType::DOWN:
            return slide.index + countColumn;
        case DirectionType::LEFT:
            return slide.index - 1;
        case DirectionType::RIGHT:
            return slide.index + 1;
    }
    return slide.index;
}

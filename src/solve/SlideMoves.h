#pragma once

#include <cstdint>

#include "board/SlideRule.h"
#include "engine/core/Math.h"
#include "solve/SlideBoard.h"

// Where a slide goes on the board (its direction on the screen: ScreenDirection, board/SlideRule.h).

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

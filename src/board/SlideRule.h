#pragma once

#include <cstdint>

#include "board/BoardGrid.h"
#include "engine/core/Math.h"
#include "levels/DirectionType.h"

// The slide of a tile one cell up, down, left or right into an empty cell, over the board's grid alone.
// The tile component animates the same move; the level solver plays it on its own boards.

// The cell a tile at `index` slides into going `direction`, or -1 when the move is illegal: the target lies
// outside the board, a sideways move would leave the row, or the target is not EMPTY. Whether the tile
// itself may move (not fixed) is the caller's test.
int32_t SlideTarget(const BoardGrid& grid, int32_t index, DirectionType direction);

// Whether the player can slide the tile at `index` going `direction`: it is a tile with an object to press
// (not EMPTY), it is not fixed, and SlideTarget allows the move.
bool CanSlide(const BoardGrid& grid, int32_t index, DirectionType direction);

// Completes a slide from `index` to `target`: the tile's record (door and flags included) fills the target
// and a new EMPTY tile the cell it left.
void ApplySlide(BoardGrid& grid, int32_t index, int32_t target);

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

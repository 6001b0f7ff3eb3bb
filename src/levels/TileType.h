#pragma once

#include <cstdint>

// The kind of a cell. The numbers are fixed: the catalogue and the board rely on them.
enum class TileType : int32_t {
    NONE = 0,   // no tile: the board's answer for an index outside its list
    EMPTY = 1,  // a free cell, the only kind a tile can slide into
    WALL = 2,   // never moves
    CURVE_0 = 3,
    CURVE_90 = 4,
    CURVE_180 = 5,
    CURVE_270 = 6,
    LINE_HORIZONTAL = 7,
    LINE_VERTICAL = 8,
    FULL = 9,  // a solid block without track; movable unless fixed
};

// The six track pieces are the rolling surfaces; NONE, EMPTY, WALL and FULL are not.
constexpr bool IsRollingSurfaceType(TileType type) {
    return type >= TileType::CURVE_0 && type <= TileType::LINE_VERTICAL;
}

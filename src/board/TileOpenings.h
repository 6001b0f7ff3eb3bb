#pragma once

#include <optional>

#include "levels/TileType.h"

// A side of a cell. ABOVE is toward row 0.
enum class Side { NONE, ABOVE, BELOW, LEFT, RIGHT };

// The two openings of a track piece, its in side and its out side; NONE and NONE for the other kinds.
struct TileOpenings {
    Side in = Side::NONE;
    Side out = Side::NONE;
};

constexpr TileOpenings GetTileOpenings(TileType type) {
    switch (type) {
        case TileType::CURVE_0:
            return {Side::BELOW, Side::RIGHT};
        case TileType::CURVE_90:
            return {Side::ABOVE, Side::RIGHT};
        case TileType::CURVE_180:
            return {Side::LEFT, Side::ABOVE};
        case TileType::CURVE_270:
            return {Side::LEFT, Side::BELOW};
        case TileType::LINE_HORIZONTAL:
            return {Side::LEFT, Side::RIGHT};
        case TileType::LINE_VERTICAL:
            return {Side::ABOVE, Side::BELOW};
        default:
            return {};
    }
}

constexpr bool Opens(TileOpenings openings, Side side) {
    return side != Side::NONE && (openings.in == side || openings.out == side);
}

// The neighbour through a side by index arithmetic alone. There is no test of the row edge: the right
// neighbour of a row's last cell is the first cell of the next row. Side::NONE gives the index itself.
constexpr int NeighbourIndex(int index, Side side, int countColumn) {
    switch (side) {
        case Side::ABOVE:
            return index - countColumn;
        case Side::BELOW:
            return index + countColumn;
        case Side::LEFT:
            return index - 1;
        case Side::RIGHT:
            return index + 1;
        case Side::NONE:
            break;
    }
    return index;
}

// Where the track goes after the piece of kind `type` at `index`, entered from the cell `previous`: the
// neighbour through its other opening (pieces run both ways); none when the piece does not open toward
// `previous` or has no openings.
constexpr std::optional<int> PassThrough(TileType type, int index, int previous, int countColumn) {
    const TileOpenings openings = GetTileOpenings(type);
    if (openings.in == Side::NONE) return std::nullopt;
    const int in = NeighbourIndex(index, openings.in, countColumn);
    const int out = NeighbourIndex(index, openings.out, countColumn);
    if (previous == in) return out;
    if (previous == out) return in;
    return std::nullopt;
}

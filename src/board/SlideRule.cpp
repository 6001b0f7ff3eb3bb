/*
 * Works on cells numbered row by row, so a vertical step changes the index by the column count and
 * a sideways step by one.
 */
#include "board/SlideRule.h"

#include <memory>

int32_t SlideTarget(const BoardGrid& grid, int32_t index, DirectionType direction) {
    const int32_t columns = grid.GetCountColumn();
    int32_t target;
    switch (direction) {
        case DirectionType::UP:
            target = index - columns;
            break;
        case DirectionType::DOWN:
            target = index + columns;
            break;
        case DirectionType::LEFT:
            target = index - 1;
            break;
        case DirectionType::RIGHT:
            target = index + 1;
            break;
        default:
            return -1;
    }
    const TileType kind = grid.GetTileByIndex(target)->type;
    if (kind == TileType::NONE) return -1;
    const bool sideways = direction == DirectionType::LEFT || direction == DirectionType::RIGHT;
    // With 4 columns, RIGHT from cell 3 gives 4, the first cell of the next row: the rows differ,
    // so the move is refused.
    if (sideways && grid.GetRowIndex(target) != grid.GetRowIndex(index)) return -1;
    if (kind != TileType::EMPTY) return -1;
    return target;
}

bool CanSlide(const BoardGrid& grid, int32_t index, DirectionType direction) {
    const auto tile = grid.GetTileByIndex(index);
    if (tile->type == TileType::NONE || tile->type == TileType::EMPTY || tile->isFixed) return false;
    return SlideTarget(grid, index, direction) >= 0;
}

// Does not test the move, so `target` should come from SlideTarget. The target is filled first,
// while `index` still holds the moving tile; the other order would lose it.
void ApplySlide(BoardGrid& grid, int32_t index, int32_t target) {
    grid.SetCurrentTile(target, grid.GetTileByIndex(index));
    grid.SetCurrentTile(index, std::make_shared<Tile>(TileType::EMPTY, nullptr, false, false, false));
}

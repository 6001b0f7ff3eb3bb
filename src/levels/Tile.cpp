/*
 * Builds a cell record, forcing the fixed flag where the kind or role demands it, and answers
 * whether balls roll on it.
 */
#include "levels/Tile.h"

#include <utility>

Tile::Tile(TileType _type, std::shared_ptr<Door> _door, bool _isFixed, bool _isStart, bool _isEnd)
    : type(_type), currentDoor(std::move(_door)), isFixed(_isFixed), isStart(_isStart), isEnd(_isEnd) {
    if (_type == TileType::WALL || _isStart || _isEnd) isFixed = true;
}

bool Tile::IsARollingSurface() const {
    return IsRollingSurfaceType(type);
}

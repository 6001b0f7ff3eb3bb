#pragma once

#include <memory>
#include <vector>

#include "levels/Door.h"
#include "levels/TileType.h"

// One cell of a step. Shared by reference: the board's list, the tile components and the door components of
// a step hold the same record, so a change made through one is seen through the others.
class Tile {
  public:
    // Walls, entry tiles and exit tiles are always fixed, whatever `_isFixed` says.
    Tile(TileType _type, std::shared_ptr<Door> _door, bool _isFixed, bool _isStart, bool _isEnd);

    bool IsAWall() const { return type == TileType::WALL; }
    // One of the six track pieces, the only kinds balls roll on.
    bool IsARollingSurface() const;

    TileType type;
    std::shared_ptr<Door> currentDoor;  // none when the tile carries no door
    bool isFixed;
    bool isStart;
    bool isEnd;
};

// A step: its tiles row by row from the top, each row from left to right.
using TileList = std::vector<std::shared_ptr<Tile>>;

/*
 * Rebuilds a level from the inside out, each door, then the tile that takes it, then the step's
 * list, so that changing a copied tile or door leaves the source level as it was.
 */
#include "levels/LevelPack.h"

#include <memory>

DataLevel CopyDataLevel(const DataLevel& level) {
    std::vector<TileList> steps;
    for (const TileList& step : level.tilesSteps) {
        TileList tiles;
        for (const std::shared_ptr<Tile>& tile : step) {
            std::shared_ptr<Door> door;
            if (tile && tile->currentDoor) door = std::make_shared<Door>(*tile->currentDoor);
            // A null cell stays as a null entry, so the tiles after it keep their row and column.
            tiles.push_back(tile ? std::make_shared<Tile>(tile->type, std::move(door), tile->isFixed,
                                                          tile->isStart, tile->isEnd)
                                 : nullptr);
        }
        steps.push_back(std::move(tiles));
    }
    return DataLevel(level.currentTheme, level.countColumn, level.countStartBalls, level.countBallsRequired,
                     std::move(steps));
}

/*
 * Turns cell indices into rows, columns and world positions, and decides whether the tiles form a
 * complete track. PathIsGood and GetTrackCells take the same route: find the entry tile, step
 * through its out side, then let WalkTrack follow the openings, reading tiles through a callback.
 * Nothing is cached, so a tile replaced in the list counts from the next query on.
 */
#include "board/BoardGrid.h"

#include "board/TileOpenings.h"
#include "board/TrackWalk.h"

BoardGrid::BoardGrid(int32_t countColumn, TileList tiles)
    : _countColumn(countColumn), _currentTiles(std::move(tiles)) {}

int32_t BoardGrid::GetRowIndex(int32_t index) const {
    return _countColumn > 0 ? index / _countColumn : 0;
}

int32_t BoardGrid::GetColumnIndex(int32_t index) const {
    // With 5 columns, index 13 is row 2, column 3; index -1 truncates to row 0 and gives column
    // -1.
    return index - GetRowIndex(index) * _countColumn;
}

rw::Vec3 BoardGrid::GetCellPosition(int32_t index, rw::Vec3 parentPosition) const {
    const float row = static_cast<float>(GetRowIndex(index));
    const float column = static_cast<float>(GetColumnIndex(index));
    // The row is centred on the parent: with the catalogue's 5 columns, cell (0, 0) is 4 units left of it.
    const float left = -static_cast<float>(_countColumn - 1);
    // With 5 columns, cell 7 (row 1, column 2) lands at x + 0, y + 2 from the parent.
    return {parentPosition.x + left + CELL_SIZE * column, parentPosition.y + 4.0f - CELL_SIZE * row,
            parentPosition.z};
}

int32_t BoardGrid::GetRotationByType(TileType type) {
    switch (type) {
        case TileType::CURVE_90:
        case TileType::LINE_HORIZONTAL:
            return 90;
        case TileType::CURVE_180:
            return 180;
        case TileType::CURVE_270:
            return 270;
        default:
            return 0;
    }
}

bool BoardGrid::IsLastRow(int32_t index, const TileList& tiles) const {
    const int32_t lastIndex = static_cast<int32_t>(tiles.size()) - 1;
    return GetRowIndex(index) == GetRowIndex(lastIndex);
}

std::shared_ptr<Tile> BoardGrid::GetTileByIndex(int32_t index) const {
    // A null element inside the list also falls through to the NONE tile, so callers can
    // dereference the result unchecked.
    if (index >= 0 && index < static_cast<int32_t>(_currentTiles.size()) && _currentTiles[index])
        return _currentTiles[index];
    return std::make_shared<Tile>(TileType::NONE, nullptr, false, false, false);
}

void BoardGrid::SetCurrentTile(int32_t index, std::shared_ptr<Tile> tile) {
    if (index < 0 || index >= static_cast<int32_t>(_currentTiles.size())) return;
    _currentTiles[index] = std::move(tile);
}

int32_t BoardGrid::GetInPathTile(int32_t index) const {
    return NeighbourIndex(index, GetTileOpenings(GetTileByIndex(index)->type).in, _countColumn);
}

int32_t BoardGrid::GetOutPathTile(int32_t index) const {
    return NeighbourIndex(index, GetTileOpenings(GetTileByIndex(index)->type).out, _countColumn);
}

int32_t BoardGrid::StartIndex() const {
    int32_t start = -1;
    for (size_t i = 0; i < _currentTiles.size(); ++i) {
        // No early exit: with several entry tiles the last one wins.
        if (_currentTiles[i] && _currentTiles[i]->isStart) start = static_cast<int32_t>(i);
    }
    return start;
}

bool BoardGrid::Walk(int32_t index, int32_t previousIndex, std::vector<int32_t>* cells) const {
    auto cellAt = [this](int i) {
        // Indexes without a bounds check, so the walk must ask only for cells within the count
        // passed to it.
        const Tile* tile = _currentTiles[i].get();
        return tile ? TrackCell{tile->type, tile->isEnd} : TrackCell{};
    };
    auto onCell = [cells](int i) {
        if (cells) cells->push_back(i);
    };
    return WalkTrack(index, previousIndex, static_cast<int>(_currentTiles.size()), _countColumn, cellAt,
                     onCell);
}

bool BoardGrid::PathIsGood() const {
    const int32_t start = StartIndex();
    // The test on start comes first, so -1 never reaches the walk.
    return start >= 0 && FindPath(GetOutPathTile(start), start);
}

bool BoardGrid::FindPath(int32_t index, int32_t previousIndex) const {
    return Walk(index, previousIndex, nullptr);
}

std::vector<int32_t> BoardGrid::GetTrackCells() const {
    const int32_t start = StartIndex();
    // Seeded with the entry because the walk begins at the cell after it; cells gathered by a
    // failed walk are dropped.
    std::vector<int32_t> cells{start};
    if (start < 0 || !Walk(GetOutPathTile(start), start, &cells)) return {};
    return cells;
}

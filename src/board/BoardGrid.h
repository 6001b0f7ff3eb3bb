#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "levels/Tile.h"

// The board's grid arithmetic and track rule over its column count and the tile list of the step being
// played. Pure: nothing here touches a scene, so the board component and the level solver share it.
//
// Cells are listed row by row from the top, each row from left to right: index = row x columns + column.
class BoardGrid {
  public:
    // Cells are this many world units apart, across and down.
    static constexpr float CELL_SIZE = 2.0f;

    BoardGrid() = default;
    BoardGrid(int32_t countColumn, TileList tiles);

    // Row and column by integer division truncating toward zero (the column takes the sign of the index).
    // A grid without columns has every index in row 0.
    int32_t GetRowIndex(int32_t index) const;
    int32_t GetColumnIndex(int32_t index) const;

    // World position of a cell of a step whose parent object stands at `parentPosition`: cells are 2 units
    // apart, each row centred on the parent (cell (0, 0) lies 4 left of it with 5 columns) and row 0 4 above.
    rw::Vec3 GetCellPosition(int32_t index, rw::Vec3 parentPosition) const;

    // Degrees about the viewing axis that turn the CURVE_0 model into the other curves and the vertical
    // line into the horizontal one; 0 for every other kind.
    static int32_t GetRotationByType(TileType type);

    // Whether `index` lies in the row of the last element of `tiles`.
    bool IsLastRow(int32_t index, const TileList& tiles) const;

    // The list's own record for 0 <= index < count; otherwise a new NONE tile, fresh on every call.
    std::shared_ptr<Tile> GetTileByIndex(int32_t index) const;
    // Replaces element `index` of the list; an index outside the list changes nothing.
    void SetCurrentTile(int32_t index, std::shared_ptr<Tile> tile);

    const TileList& GetCurrentTiles() const { return _currentTiles; }
    TileList& GetCurrentTiles() { return _currentTiles; }
    void SetCurrentTiles(TileList tiles) { _currentTiles = std::move(tiles); }
    int32_t GetCountColumn() const { return _countColumn; }
    void SetCountColumn(int32_t countColumn) { _countColumn = countColumn; }

    // The neighbour through the in side (resp. out side) of the tile at `index`; `index` itself for a kind
    // without openings or an index outside the list.
    int32_t GetInPathTile(int32_t index) const;
    int32_t GetOutPathTile(int32_t index) const;

    // Whether the step's track is complete: the walk from the last entry tile, leaving by its out side,
    // reaches an exit tile. False when no tile is an entry.
    bool PathIsGood() const;
    // Whether the track continues from the tile at `index`, entered from `previousIndex`, to an exit tile.
    bool FindPath(int32_t index, int32_t previousIndex) const;

    // The cells of the complete track from the entry tile to the exit tile, both included; empty when
    // the track is not complete.
    std::vector<int32_t> GetTrackCells() const;

  private:
    int32_t StartIndex() const;  // the last entry tile, or -1
    bool Walk(int32_t index, int32_t previousIndex, std::vector<int32_t>* cells) const;

    int32_t _countColumn = 0;
    TileList _currentTiles;
};

#pragma once

#include "board/TileOpenings.h"
#include "levels/TileType.h"

// What the track walk reads of a cell.
struct TrackCell {
    TileType type = TileType::NONE;
    bool isEnd = false;
};

// The track rule, shared by the board and the level solver over their own tile storage. Walks from the cell
// `index`, entered from the cell `previousIndex`, and tells whether the track leads to an exit tile:
//  - an index outside the `count` cells ends the walk with no track (it leads off the board);
//  - an exit tile ends it with a track, from whichever side it was entered;
//  - a cell that is not a track piece, or does not open toward the cell the walk came from, ends it with
//    no track;
//  - otherwise the walk leaves the piece by its other opening (pieces run both ways).
// `cellAt(i)` gives the TrackCell of cell i; `onCell(i)` hears every cell the walk passes, the exit last.
// A piece has two openings, so the walk cannot revisit a cell, except by coming back into the start tile
// through its own in side; that loops forever, so a walk longer than the board answers "no track".
template <class CellAt, class OnCell>
bool WalkTrack(int index, int previousIndex, int count, int countColumn, CellAt&& cellAt, OnCell&& onCell) {
    for (int walked = 0; walked <= count; ++walked) {
        if (index < 0 || index >= count) return false;
        const TrackCell cell = cellAt(index);
        if (cell.isEnd) {
            onCell(index);
            return true;
        }
        if (!IsRollingSurfaceType(cell.type)) return false;
        const std::optional<int> next = PassThrough(cell.type, index, previousIndex, countColumn);
        if (!next) return false;
        onCell(index);
        previousIndex = index;
        index = *next;
    }
    return false;
}

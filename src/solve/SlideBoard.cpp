/*
 * Turns a step's tile list into a packed puzzle state and reads tracks, doors and tile lists back
 * out of such states. FromTiles does the analysis once: it finds the free cells, groups them into
 * areas, numbers slots and kinds, packs the first layout and precomputes links and distances. The
 * other methods are const and take a state as argument, so one board serves a whole search. For
 * each cell they ask the slot table first: a slot is read from the state, a cell kept aside from
 * the records saved by FromTiles.
 */
#include "solve/SlideBoard.h"

#include <algorithm>
#include <deque>

#include "board/BoardGrid.h"
#include "board/SlideRule.h"

namespace {

constexpr DirectionType kDirections[] = {DirectionType::UP, DirectionType::DOWN, DirectionType::LEFT,
                                         DirectionType::RIGHT};

// The fixed, entry and exit flags are left out, so two tiles that differ in those alone share a
// kind number. The door spec keeps its default when there is no door, which lets the member-wise
// comparison match doorless tiles.
TileKind KindOf(const Tile& tile) {
    TileKind kind{tile.type, tile.currentDoor != nullptr, {}};
    if (tile.currentDoor) kind.door = DoorSpec{tile.currentDoor->type, tile.currentDoor->value};
    return kind;
}

std::shared_ptr<Tile> NewEmptyTile() {
    return std::make_shared<Tile>(TileType::EMPTY, nullptr, false, false, false);
}

}  // namespace

// The passes build on each other: free cells, slides between them, areas, slots and kinds, then
// the bit width, which can be known only once all kinds are counted.
std::optional<SlideBoard> SlideBoard::FromTiles(const TileList& tiles, int32_t countColumn) {
    if (countColumn <= 0) return std::nullopt;
    SlideBoard board;
    const int32_t count = static_cast<int32_t>(tiles.size());
    board._cellCount = count;
    board._countColumn = countColumn;

    // Free cells: what a slide can empty or fill. The slide rule itself, asked on a board whose free cells
    // are all empty, tells which free cells a tile can move between.
    std::vector<bool> free(count);
    TileList probe(count);
    for (int32_t i = 0; i < count; ++i) {
        const Tile* tile = tiles[i].get();
        // A null tile is not free, while an EMPTY tile is free even if it is marked fixed.
        free[i] = tile && (tile->type == TileType::EMPTY || !tile->isFixed);
        probe[i] = free[i] ? NewEmptyTile() : tiles[i];
    }
    const BoardGrid probeGrid(countColumn, probe);
    // Slides are filed under the cell they reach, because both the areas and the links of a slot
    // ask which tiles can come in.
    std::vector<std::vector<std::pair<int32_t, DirectionType>>> into(count);  // (from cell, direction)
    for (int32_t from = 0; from < count; ++from) {
        if (!free[from]) continue;
        for (DirectionType direction : kDirections) {
            const int32_t to = SlideTarget(probeGrid, from, direction);
            // A negative target means that there is no slide; a target that is not free can never
            // be emptied or filled.
            if (to >= 0 && free[to]) into[to].push_back({from, direction});
        }
    }

    // Areas of free cells joined by slides. An area without an empty cell never changes: its tiles are kept
    // aside with the fixed ones.
    std::vector<int> area(count, -1);
    std::vector<bool> areaHasEmpty;
    for (int32_t seed = 0; seed < count; ++seed) {
        if (!free[seed] || area[seed] >= 0) continue;
        const int id = static_cast<int>(areaHasEmpty.size());
        areaHasEmpty.push_back(false);
        std::deque<int32_t> queue{seed};
        area[seed] = id;
        // The flood goes from a cell to the cells that can slide into it. It gathers a whole area
        // provided that each slide can also be made backwards.
        while (!queue.empty()) {
            const int32_t cell = queue.front();
            queue.pop_front();
            if (tiles[cell]->type == TileType::EMPTY) areaHasEmpty[id] = true;
            for (const auto& [from, direction] : into[cell]) {
                if (area[from] < 0) {
                    area[from] = id;
                    queue.push_back(from);
                }
            }
        }
    }

    board._fixedCells.assign(count, TrackCell{});
    board._fixedDoors.assign(count, std::nullopt);
    board._fixedTiles.assign(count, nullptr);
    board._cellSlots.assign(count, -1);
    // It must be pushed first: the searches test for an empty slot by comparing its kind with 0.
    board._kinds.push_back(TileKind{});  // kind 0: empty
    std::vector<int> slotKinds;
    // Areas with an empty cell get region numbers from 0 without gaps, in the order of their first
    // cell; the others keep -1.
    std::vector<int> regionOfArea(areaHasEmpty.size(), -1);
    for (int32_t i = 0; i < count; ++i) {
        const Tile* tile = tiles[i].get();
        if (free[i] && areaHasEmpty[area[i]]) {
            const int slot = static_cast<int>(board._slotCells.size());
            board._cellSlots[i] = slot;
            board._slotCells.push_back(i);
            if (regionOfArea[area[i]] < 0) regionOfArea[area[i]] = board._regionCount++;
            board._slotRegions.push_back(regionOfArea[area[i]]);
            int kind = 0;
            if (tile->type != TileType::EMPTY) {
                const TileKind k = KindOf(*tile);
                const auto known = std::find(board._kinds.begin(), board._kinds.end(), k);
                // For a new kind this is the index push_back is about to give it: with two kinds
                // known, the third gets 2. It is computed before the push, which may invalidate
                // the iterator.
                kind = static_cast<int>(known - board._kinds.begin());
                if (known == board._kinds.end()) board._kinds.push_back(k);
            }
            slotKinds.push_back(kind);
            continue;
        }
        // The record itself is shared, not copied, so that ToTiles can hand back the same tile.
        board._fixedTiles[i] = tiles[i];
        if (!tile) continue;
        board._fixedCells[i] = TrackCell{tile->type, tile->isEnd};
        if (tile->currentDoor)
            board._fixedDoors[i] = DoorSpec{tile->currentDoor->type, tile->currentDoor->value};
        // Slots never get here, so the entry is a cell kept aside. With several entries the last
        // one counts; with none, _start stays -1.
        if (tile->isStart) board._start = i;
    }

    // The smallest width that holds every kind number, at least 1. Five kinds need 3 bits, since 4
    // is too few values and 8 is enough.
    int bits = 1;
    while ((size_t{1} << bits) < board._kinds.size())
        ++bits;
    // At 3 bits, 21 slots take 63 bits and fit, while 22 would take 66. Passing this test also
    // keeps every shift by slot * bits below 64.
    if (board.slotCount() * bits > 64) return std::nullopt;
    board._bits = bits;
    board._mask = (State{1} << bits) - 1;
    // Slot 0 takes the lowest bits: at 3 bits per slot, kind 2 in slot 1 adds 2 << 3, that is 16.
    for (int slot = 0; slot < board.slotCount(); ++slot)
        board._initial |= static_cast<State>(slotKinds[slot]) << (slot * bits);

    // At least one bit per slot means at most 64 slots, so slot numbers and distances fit the
    // int16_t fields.
    const int slots = board.slotCount();
    board._links.resize(slots);
    for (int slot = 0; slot < slots; ++slot) {
        for (const auto& [from, direction] : into[board._slotCells[slot]])
            board._links[slot].push_back(Link{static_cast<int16_t>(board._cellSlots[from]), direction});
    }
    // One breadth-first pass per slot over the links. Other tiles are ignored as obstacles, so a
    // distance is a lower bound on the real slides; slots that are not reached keep -1.
    board._distances.assign(static_cast<size_t>(slots) * slots, -1);
    for (int source = 0; source < slots; ++source) {
        int16_t* row = &board._distances[static_cast<size_t>(source) * slots];
        std::deque<int> queue{source};
        row[source] = 0;
        while (!queue.empty()) {
            const int slot = queue.front();
            queue.pop_front();
            for (const Link& link : board._links[slot]) {
                if (row[link.from] < 0) {
                    row[link.from] = static_cast<int16_t>(row[slot] + 1);
                    queue.push_back(link.from);
                }
            }
        }
    }
    return board;
}

// _fixedDoors is filled for cells kept aside and is empty for slots, so a slot's door has to come
// from its kind.
std::optional<DoorSpec> SlideBoard::DoorAt(State state, int32_t cell) const {
    const int slot = _cellSlots[cell];
    if (slot < 0) return _fixedDoors[cell];
    const TileKind& kind = _kinds[KindAt(state, slot)];
    if (!kind.hasDoor) return std::nullopt;
    return kind.door;
}

bool SlideBoard::IsSolved(State state) const {
    if (_start < 0) return false;
    // Reading the type from _fixedCells is valid because the entry is never a slot.
    const TileOpenings openings = GetTileOpenings(_fixedCells[_start].type);
    return WalkTrack(
        NeighbourIndex(_start, openings.out, _countColumn), _start, _cellCount, _countColumn,
        [&](int32_t cell) { return CellAt(state, cell); }, [](int32_t) {});
}

std::vector<int32_t> SlideBoard::TrackCells(State state) const {
    if (_start < 0) return {};
    // The walk begins at the neighbour behind the entry's opening, so the entry itself is put in
    // by hand.
    std::vector<int32_t> cells{_start};
    const TileOpenings openings = GetTileOpenings(_fixedCells[_start].type);
    const bool complete = WalkTrack(
        NeighbourIndex(_start, openings.out, _countColumn), _start, _cellCount, _countColumn,
        [&](int32_t cell) { return CellAt(state, cell); }, [&](int32_t cell) { cells.push_back(cell); });
    // An unfinished walk has already reported some cells; they are dropped so that a caller never
    // sees part of a track.
    if (!complete) return {};
    return cells;
}

// The order of `cells` is kept and cells without a door are skipped, so the result can be shorter
// than the track.
std::vector<DoorSpec> SlideBoard::DoorsAlong(State state, const std::vector<int32_t>& cells) const {
    std::vector<DoorSpec> doors;
    for (int32_t cell : cells) {
        if (const auto door = DoorAt(state, cell)) doors.push_back(*door);
    }
    return doors;
}

// Each slot gets a tile and door of its own, but a change to a tile kept aside also reaches the
// board and every other list made from it.
TileList SlideBoard::ToTiles(State state) const {
    TileList tiles(_cellCount);
    for (int32_t i = 0; i < _cellCount; ++i) {
        const int slot = _cellSlots[i];
        if (slot < 0) {
            tiles[i] = _fixedTiles[i];
            continue;
        }
        const TileKind& kind = _kinds[KindAt(state, slot)];
        std::shared_ptr<Door> door;
        if (kind.hasDoor) door = std::make_shared<Door>(kind.door.type, kind.door.value);
        tiles[i] = std::make_shared<Tile>(kind.type, std::move(door), false, false, false);
    }
    return tiles;
}

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "balls/DoorArithmetic.h"
#include "board/TrackWalk.h"
#include "levels/DirectionType.h"
#include "levels/Tile.h"

// A player's slide: the tile at `index` moves one cell toward `direction`.
struct Slide {
    int32_t index = 0;
    DirectionType direction = DirectionType::UP;

    friend bool operator==(const Slide&, const Slide&) = default;
};

// A kind of movable tile. Tiles of one kind are interchangeable: same track piece, same door.
struct TileKind {
    TileType type = TileType::EMPTY;
    bool hasDoor = false;
    DoorSpec door;

    friend bool operator==(const TileKind&, const TileKind&) = default;
};

// One step as a sliding puzzle in compact form. Cells whose content can never change (fixed tiles, and
// every tile of an area of free cells that holds no empty cell) are kept aside; each other cell, a slot,
// holds the kind number of its tile, 0 for empty, packed into one 64-bit state.
//
// EMPTY cells are always free and carry no flags: a slide into one replaces its record whatever flags it
// had, so only fixed tiles can be entries or exits.
class SlideBoard {
  public:
    using State = uint64_t;

    // A slide into a slot: the tile in `from` moves toward `direction` to reach it.
    struct Link {
        int16_t from;
        DirectionType direction;
    };

    // The board of a step, or none when its slots and kinds do not fit 64 bits.
    static std::optional<SlideBoard> FromTiles(const TileList& tiles, int32_t countColumn);

    State initialState() const { return _initial; }
    int32_t cellCount() const { return _cellCount; }
    int32_t countColumn() const { return _countColumn; }
    int32_t startIndex() const { return _start; }
    int slotCount() const { return static_cast<int>(_slotCells.size()); }
    int32_t slotCell(int slot) const { return _slotCells[slot]; }
    int slotOf(int32_t cell) const { return _cellSlots[cell]; }  // -1 for a cell kept aside
    // Kind 0 is the empty cell; kinds 1.. are the movable tiles.
    const std::vector<TileKind>& kinds() const { return _kinds; }
    int region(int slot) const { return _slotRegions[slot]; }
    int regionCount() const { return _regionCount; }
    // Slides needed to bring a tile from slot a to slot b on an otherwise empty board; -1 across regions.
    int distance(int a, int b) const { return _distances[a * slotCount() + b]; }
    const std::vector<Link>& linksInto(int slot) const { return _links[slot]; }

    int KindAt(State state, int slot) const { return static_cast<int>((state >> (slot * _bits)) & _mask); }
    // `state` after the tile of kind `kind` in slot `from` has slid into the empty slot `to`.
    State Moved(State state, int from, int to, int kind) const {
        const State k = static_cast<State>(kind);
        return state ^ (k << (from * _bits)) ^ (k << (to * _bits));
    }

    // Calls `onSlide(next, slide)` for every slide the player can make in `state`.
    template <class OnSlide>
    void ForEachSlide(State state, OnSlide&& onSlide) const {
        for (int to = 0; to < slotCount(); ++to) {
            if (KindAt(state, to) != 0) continue;
            for (const Link& link : _links[to]) {
                const int kind = KindAt(state, link.from);
                if (kind == 0) continue;
                onSlide(Moved(state, link.from, to, kind), Slide{_slotCells[link.from], link.direction});
            }
        }
    }

    TrackCell CellAt(State state, int32_t cell) const {
        const int slot = _cellSlots[cell];
        if (slot < 0) return _fixedCells[cell];
        return TrackCell{_kinds[KindAt(state, slot)].type, false};
    }
    // The door at a cell, or none.
    std::optional<DoorSpec> DoorAt(State state, int32_t cell) const;

    // Whether the track of `state` is complete, by the board's track rule.
    bool IsSolved(State state) const;
    // The cells of the complete track, entry first and exit last; empty when it is not complete.
    std::vector<int32_t> TrackCells(State state) const;
    // The doors along the cells of a track, in rolling order.
    std::vector<DoorSpec> DoorsAlong(State state, const std::vector<int32_t>& cells) const;

    // The tile list of a state: fixed cells keep their records, slots get new tiles of their kind.
    TileList ToTiles(State state) const;

  private:
    int32_t _cellCount = 0;
    int32_t _countColumn = 0;
    int32_t _start = -1;
    int _bits = 1;
    State _mask = 1;
    State _initial = 0;
    std::vector<TrackCell> _fixedCells;                // per cell; meaningful where no slot
    std::vector<std::optional<DoorSpec>> _fixedDoors;  // per cell
    std::vector<std::shared_ptr<Tile>> _fixedTiles;    // per cell, for ToTiles
    std::vector<int> _cellSlots;                       // per cell: slot or -1
    std::vector<int32_t> _slotCells;                   // per slot: cell
    std::vector<int> _slotRegions;                     // per slot
    int _regionCount = 0;
    std::vector<TileKind> _kinds;
    std::vector<std::vector<Link>> _links;  // per slot
    std::vector<int16_t> _distances;        // slot x slot
};

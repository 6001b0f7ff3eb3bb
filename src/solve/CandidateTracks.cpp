/*
 * Walks depth first from the entry, growing one track cell by cell and undoing each step on the
 * way back. Fixed cells pass the walk on as they stand, while a slot is tried with each rolling
 * kind its region still has a tile of. At an end cell the current cells and placements are copied
 * out as a track. All levels of the recursion share the same members, so whatever Visit adds it
 * must take off again before it returns.
 */
#include "solve/CandidateTracks.h"

#include <optional>

#include "board/TileOpenings.h"

namespace {

class Enumerator {
  public:
    Enumerator(const SlideBoard& board, size_t limit)
        : _board(board), _limit(limit), _onTrack(board.cellCount(), false) {
        const int kinds = static_cast<int>(board.kinds().size());
        _available.assign(static_cast<size_t>(board.regionCount()) * kinds, 0);
        for (int slot = 0; slot < board.slotCount(); ++slot) {
            const int kind = board.KindAt(board.initialState(), slot);
            if (kind != 0) ++Available(board.region(slot), kind);
        }
    }

    CandidateTracks Run() {
        const int32_t start = _board.startIndex();
        // Without an entry there is no track to miss, so the empty result still counts as
        // complete.
        if (start < 0) return {};
        const TileOpenings openings = GetTileOpenings(_board.CellAt(_board.initialState(), start).type);
        _onTrack[start] = true;
        _cells.push_back(start);
        Visit(NeighbourIndex(start, openings.out, _board.countColumn()), start);
        return std::move(_result);
    }

  private:
    int& Available(int region, int kind) {
        // One row per region, as wide as the list of kinds: with 4 kinds, region 2 and kind 1 sit
        // at 2 * 4 + 1 = 9.
        return _available[static_cast<size_t>(region) * _board.kinds().size() + kind];
    }

    void Record() {
        // Tested before adding, so exactly `_limit` tracks still count as complete; with a limit
        // of 2, a third track clears the flag, and Visit then stops entering cells.
        if (_result.tracks.size() >= _limit) {
            _result.complete = false;
            return;
        }
        CandidateTrack track{_cells, _placements, {}};
        for (int32_t cell : _cells) {
            const int slot = _board.slotOf(cell);
            std::optional<DoorSpec> door;
            if (slot < 0) {
                door = _board.DoorAt(_board.initialState(), cell);
            } else {
                for (const auto& [s, kind] : _placements) {
                    const TileKind& k = _board.kinds()[kind];
                    if (s == slot && k.hasDoor) door = k.door;
                }
            }
            if (door) track.doors.push_back(*door);
        }
        _result.tracks.push_back(std::move(track));
    }

    // The walk entered `cell` from `previous`.
    void Visit(int32_t cell, int32_t previous) {
        if (!_result.complete) return;
        // The range tests come first because they guard the index into `_onTrack`.
        if (cell < 0 || cell >= _board.cellCount() || _onTrack[cell]) return;
        const int slot = _board.slotOf(cell);
        _onTrack[cell] = true;
        _cells.push_back(cell);
        if (slot < 0) {
            const TrackCell fixed = _board.CellAt(_board.initialState(), cell);
            if (fixed.isEnd) {
                Record();
            } else if (IsRollingSurfaceType(fixed.type)) {
                if (const auto next = PassThrough(fixed.type, cell, previous, _board.countColumn()))
                    Visit(*next, cell);
            }
        } else {
            const int region = _board.region(slot);
            for (int kind = 1; kind < static_cast<int>(_board.kinds().size()); ++kind) {
                const TileType type = _board.kinds()[kind].type;
                if (!IsRollingSurfaceType(type) || Available(region, kind) == 0) continue;
                const auto next = PassThrough(type, cell, previous, _board.countColumn());
                if (!next) continue;
                // The tile stays taken for the rest of this branch, so a region with one such tile
                // cannot fill two slots of a track with it.
                --Available(region, kind);
                _placements.push_back({slot, kind});
                Visit(*next, cell);
                _placements.pop_back();
                ++Available(region, kind);
            }
        }
        _cells.pop_back();
        _onTrack[cell] = false;
    }

    const SlideBoard& _board;
    size_t _limit;
    std::vector<bool> _onTrack;
    std::vector<int> _available;  // region x kind
    std::vector<int32_t> _cells;
    std::vector<std::pair<int, int>> _placements;
    CandidateTracks _result;
};

}  // namespace

CandidateTracks EnumerateCandidateTracks(const SlideBoard& board, size_t limit) {
    return Enumerator(board, limit).Run();
}

/*
 * Searches the board's layouts breadth first and collects the distinct tracks of the solved ones.
 * The state table serves as both visited set and queue: new states are appended with their parent
 * and move, and the loop walks the indices until none is left.
 */
#include "solve/BreadthFirstSearch.h"

#include <map>
#include <utility>

#include "solve/SearchPath.h"
#include "solve/StateTable.h"

BreadthFirstResult SearchAllLayouts(const SlideBoard& board, size_t stateLimit) {
    BreadthFirstResult result;
    StateTable table;
    table.Add({board.initialState(), StateTable::NONE, 0, 0, 0});
    std::map<std::pair<std::vector<int32_t>, std::vector<int32_t>>, size_t> known;  // (cells, kinds) -> track
    auto record = [&](uint32_t node) {
        const SlideBoard::State state = table[node].state;
        ReachedTrack track;
        track.cells = board.TrackCells(state);
        track.doors = board.DoorsAlong(state, track.cells);
        // Kinds are part of the key, so the same cells with different kinds count as another
        // track; -1 marks a cell without a slot.
        std::vector<int32_t> kinds;
        for (int32_t cell : track.cells) {
            const int slot = board.slotOf(cell);
            kinds.push_back(slot < 0 ? -1 : board.KindAt(state, slot));
        }
        // Nodes come in order of slides, so the first to show a track has the fewest and later
        // ones are dropped.
        if (!known.emplace(std::make_pair(track.cells, kinds), result.tracks.size()).second) return;
        track.slides = table[node].slides;
        track.path = SlidesTo(board, table, node);
        result.tracks.push_back(std::move(track));
    };

    result.complete = true;
    bool full = false;
    for (uint32_t node = 0; node < table.size(); ++node) {
        const SlideBoard::State state = table[node].state;
        if (board.IsSolved(state)) {
            record(node);
            // Solved layouts are not slid further.
            continue;
        }
        // Past the limit, the layouts already reached are still looked at, but none is added.
        if (full) continue;
        board.ForEachSlide(state, [&](SlideBoard::State next, const Slide& slide) {
            if (full || table.Find(next) != StateTable::NONE) return;
            // Tested only for an unseen state, so a board with exactly `stateLimit` layouts still
            // counts as complete.
            if (table.size() >= stateLimit) {
                full = true;
                return;
            }
            table.Add(
                {next, node, static_cast<uint16_t>(table[node].slides + 1), EncodeMove(board, slide), 0});
        });
    }
    result.complete = !full;
    result.states = table.size();
    return result;
}

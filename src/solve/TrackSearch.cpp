/*
 * Finds the fewest slides from the initial layout to any of the target tracks with an A* search.
 * TargetEstimate gives a lower bound on the slides still needed, and each layout waits in the
 * bucket numbered slides so far plus estimate. Buckets are emptied in rising order, and the first
 * layout taken with estimate 0 is the answer. StateTable holds the layouts and their parent chain,
 * while `estimates` and `due` run parallel to it by node number. In partial mode a node stores
 * just the neighbours due now and comes back later for the rest.
 */
#include "solve/TrackSearch.h"

#include <algorithm>
#include <cstdint>

#include "solve/SearchPath.h"
#include "solve/StateTable.h"

namespace {

// Larger than any real distance, which is at most 63 on 64 slots. It is finite, so an unreachable
// target puts a layout in a late bucket instead of dropping it.
constexpr int kFar = 1000;  // distance between areas: tiles never cross

// The estimate for a set of target tracks.
class TargetEstimate {
  public:
    // Groups each target's slots by kind, because tiles of one kind can stand in for each other
    // and must be assigned together.
    TargetEstimate(const SlideBoard& board, const std::vector<const CandidateTrack*>& targets)
        : _board(board), _tilesOfKind(board.kinds().size()) {
        for (const CandidateTrack* track : targets) {
            Target target;
            for (const auto& [slot, kind] : track->placements) {
                // One bit per kind is enough: every kind but the empty one fills at least one
                // slot, and the slots times their bits fit in 64, so kind numbers stay below 64.
                target.usedKinds |= uint64_t{1} << kind;
                target.slots.push_back(slot);
                auto need = std::find_if(target.needs.begin(), target.needs.end(),
                                         [kind = kind](const Need& n) { return n.kind == kind; });
                if (need == target.needs.end()) {
                    target.needs.push_back({kind, {}});
                    need = target.needs.end() - 1;
                }
                need->slots.push_back(slot);
            }
            _targets.push_back(std::move(target));
        }
    }

    // Slides still needed at least; 0 exactly when a target track is complete.
    int operator()(SlideBoard::State state) {
        // The lists are cleared, not rebuilt, to keep their memory, as this runs for every new
        // layout.
        for (auto& tiles : _tilesOfKind)
            tiles.clear();
        for (int slot = 0; slot < _board.slotCount(); ++slot) {
            const int kind = _board.KindAt(state, slot);
            if (kind != 0) _tilesOfKind[kind].push_back(slot);
        }
        int best = INT32_MAX;
        for (const Target& target : _targets) {
            int cost = 0;
            for (int slot : target.slots) {
                const int kind = _board.KindAt(state, slot);
                // A tile of a kind the track does not use must leave the slot, which takes at
                // least one slide. If it blocks a slot whose proper tile is 3 slides away, the
                // cost is 1 + 3 = 4. A tile of a used kind is not counted, since the matching may
                // already include its move.
                if (kind != 0 && !(target.usedKinds >> kind & 1)) ++cost;
            }
            for (const Need& need : target.needs) {
                cost += Matching(need.slots, _tilesOfKind[need.kind]);
                // Costs do not go down, so this target can no longer beat the best one.
                if (cost >= best) break;
            }
            best = std::min(best, cost);
            if (best == 0) break;
        }
        return best;
    }

  private:
    struct Need {
        int kind;
        std::vector<int> slots;
    };
    struct Target {
        uint64_t usedKinds = 0;
        std::vector<int> slots;
        std::vector<Need> needs;
    };

    int Distance(int from, int to) const {
        const int d = _board.distance(from, to);
        return d < 0 ? kFar : d;
    }

    // The cheapest assignment of distinct tiles to the needed slots, by distance.
    int Matching(const std::vector<int>& needed, const std::vector<int>& tiles) {
        // Without a tile of the kind the loop does not run and the result stays at kFar.
        if (needed.size() == 1) {
            int best = kFar;
            for (int tile : tiles)
                best = std::min(best, Distance(tile, needed[0]));
            return best;
        }
        if (needed.size() == 2) {
            // The commonest case after one, asked for every layout: every ordered pair of tiles.
            int best = 2 * kFar;
            for (size_t a = 0; a < tiles.size(); ++a) {
                const int first = Distance(tiles[a], needed[0]);
                for (size_t b = 0; b < tiles.size(); ++b) {
                    // One tile cannot fill both slots. With tiles at distances (1, 2) and (4, 3)
                    // from the two slots, the choices are 1 + 3 and 4 + 2, so the result is 4.
                    if (b != a) best = std::min(best, first + Distance(tiles[b], needed[1]));
                }
            }
            return best;
        }
        // Bit i of a mask says that needed[i] is filled, and _cost[mask] is the cheapest way found
        // to fill those slots. Three slots give 8 masks, and the full one is 7.
        const size_t masks = size_t{1} << needed.size();
        _cost.assign(masks, kFar * static_cast<int>(needed.size()));
        _cost[0] = 0;
        for (int tile : tiles) {
            // Masks in decreasing order, so that each tile fills at most one needed slot.
            for (size_t mask = masks; mask-- > 0;) {
                // A mask still at its starting cost has not been reached by the tiles seen so far.
                if (_cost[mask] >= kFar * static_cast<int>(needed.size())) continue;
                for (size_t i = 0; i < needed.size(); ++i) {
                    if (mask >> i & 1) continue;
                    const size_t next = mask | (size_t{1} << i);
                    _cost[next] = std::min(_cost[next], _cost[mask] + Distance(tile, needed[i]));
                }
            }
        }
        // With fewer tiles than slots the full mask keeps its starting cost, kFar for each slot.
        return _cost[masks - 1];
    }

    const SlideBoard& _board;
    std::vector<Target> _targets;
    std::vector<std::vector<int>> _tilesOfKind;
    // Scratch space kept between calls; like _tilesOfKind, it makes one estimate object unfit for
    // use by two threads at once.
    std::vector<int> _cost;
};

constexpr uint8_t kOpen = 0;
constexpr uint8_t kClosed = 1;
// A complete track that is not a target: stored so that it is recognised when met again, but never
// queued.
constexpr uint8_t kDead = 2;

}  // namespace

TrackSearchResult SearchForTracks(const SlideBoard& board, const std::vector<const CandidateTrack*>& targets,
                                  size_t stateLimit, Expansion expansion) {
    TrackSearchResult result;
    // With nothing to reach, the search counts as finished, not as cut short.
    if (targets.empty()) {
        result.status = TrackSearchResult::Status::EXHAUSTED;
        return result;
    }
    TargetEstimate estimate(board, targets);
    StateTable table;
    // Both arrays must grow with every table.Add, or node numbers would no longer match.
    std::vector<uint16_t> estimates;
    std::vector<uint16_t> due;                 // per node: the bucket it is to be taken from next
    std::vector<std::vector<uint32_t>> queue;  // by slides + estimate; the last added is taken first
    size_t f = 0;
    auto push = [&](uint32_t node, size_t at) {
        // The estimate is consistent, so no node goes below the bucket being taken; max() keeps it safe.
        at = std::max(f, at);
        if (queue.size() <= at) queue.resize(at + 1);
        // A node can lie in several buckets after a shorter way is found; `due` names the entry
        // that counts, and the others are skipped when taken.
        due[node] = static_cast<uint16_t>(std::min<size_t>(at, UINT16_MAX));
        queue[at].push_back(node);
    };

    // The root's move is a filler: SlidesTo stops at the node without a parent before reading it.
    table.Add({board.initialState(), StateTable::NONE, 0, 0, kOpen});
    estimates.push_back(static_cast<uint16_t>(estimate(board.initialState())));
    due.push_back(0);
    push(0, estimates[0]);
    const bool partial = expansion == Expansion::PARTIAL;
    // The size is read again on each pass because pushes add buckets.
    for (; f < queue.size(); ++f) {
        while (!queue[f].empty()) {
            const uint32_t node = queue[f].back();
            queue[f].pop_back();
            if (table[node].mark != kOpen || due[node] != f) continue;
            const SlideBoard::State state = table[node].state;
            // Tested when the node is taken, not when it is stored: by then every lower bucket is
            // empty, so no shorter solution is left.
            if (estimates[node] == 0) {
                result.status = TrackSearchResult::Status::FOUND;
                result.layout = state;
                result.slides = SlidesTo(board, table, node);
                result.states = table.size();
                return result;
            }
            const uint16_t slides = static_cast<uint16_t>(table[node].slides + 1);
            size_t later = SIZE_MAX;  // the nearest bucket of a layout left out
            bool full = false;
            board.ForEachSlide(state, [&](SlideBoard::State next, const Slide& slide) {
                // ForEachSlide cannot be stopped from inside, so the remaining calls return at
                // once.
                if (full) return;
                const uint32_t known = table.Find(next);
                if (known == StateTable::NONE) {
                    const int h = estimate(next);
                    const size_t at = slides + static_cast<size_t>(h);
                    // Say a node in bucket 10 has neighbours due at 10 and 12. The first is stored
                    // now and the node moves to bucket 12, where its slides are tried again and
                    // the second is stored. Layouts beyond the final bucket thus take no room in
                    // the table.
                    if (partial && at > f) {
                        later = std::min(later, at);
                        return;
                    }
                    if (table.size() >= stateLimit) {
                        full = true;
                        return;
                    }
                    // The roll starts as soon as a track is complete, so the slides cannot go on
                    // through such a layout. An estimate above 0 tells that it is none of the
                    // targets.
                    const bool dead = h > 0 && board.IsSolved(next);
                    const uint32_t id =
                        table.Add({next, node, slides, EncodeMove(board, slide), dead ? kDead : kOpen});
                    estimates.push_back(static_cast<uint16_t>(std::min(h, int{UINT16_MAX})));
                    // A placeholder that makes room, since push writes to due[id].
                    due.push_back(0);
                    if (!dead) push(id, at);
                } else if (table[known].mark == kOpen && slides < table[known].slides) {
                    // Parent, slides and move change together, or the chain read back by SlidesTo
                    // would not match its count. The estimate depends on the layout alone and is
                    // reused.
                    table[known].parent = node;
                    table[known].slides = slides;
                    table[known].move = EncodeMove(board, slide);
                    push(known, slides + estimates[known]);
                }
            });
            if (full) {
                result.status = TrackSearchResult::Status::LIMIT;
                result.states = table.size();
                return result;
            }
            // Without partial mode nothing is left out, so a node closes the first time it is
            // expanded.
            if (later == SIZE_MAX) {
                table[node].mark = kClosed;
            } else {
                push(node, later);
            }
        }
    }
    // Every bucket is empty, so no target can be reached without first completing some other
    // track.
    result.status = TrackSearchResult::Status::EXHAUSTED;
    result.states = table.size();
    return result;
}

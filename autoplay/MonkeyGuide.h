#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "board/BoardGrid.h"
#include "levels/Tile.h"
#include "solve/SlideBoard.h"

// Leads the monkey's hand along the solver's plan now and then, so that tracks get completed and the
// rolls, wins and losses come as often as in real play. For the step on the board it gives the plan's next
// slide when the board stands where the plan has it, or the one slide that brings it back there after a
// stray slide; nothing when the board is further off.
class MonkeyGuide {
  public:
    // The solver's bound on one search; plans are made once per catalogue entry, when first needed.
    explicit MonkeyGuide(size_t stateLimit = 2'000'000) : _stateLimit(stateLimit) {}

    std::optional<Slide> Next(int32_t savedLevel, int32_t step, const BoardGrid& board);

  private:
    // What a cell holds, as far as the track and the doors go: tiles alike are interchangeable.
    struct CellKind {
        TileType type;
        int door;  // DoorType + 1, 0 for none
        int32_t value;
        friend bool operator==(const CellKind&, const CellKind&) = default;
    };
    using Layout = std::vector<CellKind>;
    // One step along the plan: the layouts before each slide and after the last.
    struct StepPath {
        std::vector<Slide> slides;
        std::vector<Layout> layouts;  // slides.size() + 1
    };

    static Layout LayoutOf(const TileList& tiles);
    static Layout Moved(Layout layout, const Slide& slide, int32_t countColumn);
    const std::vector<StepPath>& PathsOf(int32_t savedLevel);
    // The index of `layout` along the path (the slides made so far), or none.
    static std::optional<size_t> Along(const StepPath& path, const Layout& layout);

    size_t _stateLimit;
    std::map<int, std::vector<StepPath>> _paths;  // by catalogue entry
};

/*
 * Turns the solver's plan for each step into a chain of layouts and finds the board on that chain
 * to tell which slide comes next. LayoutOf() reduces tiles to comparable cells, Moved() plays a
 * slide on a copy, and PathsOf() builds the chains once per catalogue entry and keeps them in
 * _paths. Next() compares the live board with the chain, first as it stands, then after each slide
 * it could take.
 */
#include "autoplay/MonkeyGuide.h"

#include <utility>

#include "autoplay/LevelPlan.h"
#include "board/SlideRule.h"
#include "levels/LevelHandlers.h"
#include "solve/SlideMoves.h"

MonkeyGuide::Layout MonkeyGuide::LayoutOf(const TileList& tiles) {
    Layout layout;
    layout.reserve(tiles.size());
    for (const std::shared_ptr<Tile>& tile : tiles) {
        CellKind kind{tile ? tile->type : TileType::EMPTY, 0, 0};
        if (tile && tile->currentDoor) {
            kind.door = static_cast<int>(tile->currentDoor->type) + 1;
            kind.value = tile->currentDoor->value;
        }
        layout.push_back(kind);
    }
    return layout;
}

MonkeyGuide::Layout MonkeyGuide::Moved(Layout layout, const Slide& slide, int32_t countColumn) {
    const int32_t target = TargetCell(slide, countColumn);
    if (slide.index < 0 || target < 0 || static_cast<size_t>(slide.index) >= layout.size() ||
        static_cast<size_t>(target) >= layout.size())
        return layout;
    // The target's old kind is overwritten, not swapped, so the layout keeps its tiles only when
    // the slide leads into an empty cell.
    layout[target] = layout[slide.index];
    layout[slide.index] = CellKind{TileType::EMPTY, 0, 0};
    return layout;
}

const std::vector<MonkeyGuide::StepPath>& MonkeyGuide::PathsOf(int32_t savedLevel) {
    // Saved levels that map to the same catalogue entry share one plan.
    const int entry = LevelHandlers::GetCatalogueIndex(savedLevel);
    auto found = _paths.find(entry);
    if (found != _paths.end()) return found->second;
    const DataLevel level = LevelHandlers::GetDataLevel(savedLevel);
    SolverOptions options;
    options.stateLimit = _stateLimit;
    const LevelPlan plan = PlanLevel(level, options);
    std::vector<StepPath> paths;
    for (size_t step = 0; step < plan.steps.size() && step < level.tilesSteps.size(); ++step) {
        StepPath path;
        path.slides = plan.steps[step];
        // layouts[i] is the board before slides[i], so a plan of 2 slides has 3 layouts and the
        // last is the finished track.
        path.layouts.push_back(LayoutOf(level.tilesSteps[step]));
        for (const Slide& slide : path.slides)
            path.layouts.push_back(Moved(path.layouts.back(), slide, level.countColumn));
        paths.push_back(std::move(path));
    }
    // The reference handed out stays valid when later levels are added, as std::map does not move
    // its elements.
    return _paths.emplace(entry, std::move(paths)).first->second;
}

std::optional<size_t> MonkeyGuide::Along(const StepPath& path, const Layout& layout) {
    // The latest match: a plan may pass the same layout twice.
    for (size_t i = path.layouts.size(); i-- > 0;) {
        if (path.layouts[i] == layout) return i;
    }
    return std::nullopt;
}

std::optional<Slide> MonkeyGuide::Next(int32_t savedLevel, int32_t step, const BoardGrid& board) {
    const std::vector<StepPath>& paths = PathsOf(savedLevel);
    if (step < 0 || static_cast<size_t>(step) >= paths.size()) return std::nullopt;
    const StepPath& path = paths[step];
    const Layout layout = LayoutOf(board.GetCurrentTiles());
    if (const std::optional<size_t> at = Along(path, layout)) {
        if (*at < path.slides.size()) return path.slides[*at];
        return std::nullopt;  // the plan's track stands
    }
    // One slide off the plan: the slide that leads back, to the furthest point along it.
    std::optional<Slide> back;
    size_t furthest = 0;
    const DirectionType directions[] = {DirectionType::UP, DirectionType::DOWN, DirectionType::LEFT,
                                        DirectionType::RIGHT};
    for (int32_t index = 0; index < static_cast<int32_t>(layout.size()); ++index) {
        for (DirectionType direction : directions) {
            if (!CanSlide(board, index, direction)) continue;
            const Slide slide{index, direction};
            const std::optional<size_t> at = Along(path, Moved(layout, slide, board.GetCountColumn()));
            // Testing `back` first lets a match at index 0 count, which `*at > furthest` alone
            // would reject.
            if (at && (!back || *at > furthest)) {
                back = slide;
                furthest = *at;
            }
        }
    }
    return back;
}

/*
 * Plays random slides on a grid, listing every allowed slide anew before each pick, and writes the
 * final layout back to the caller's tiles.
 */
#include "solve/RandomSlides.h"

#include "board/BoardGrid.h"
#include "board/SlideRule.h"

std::vector<Slide> PlayRandomSlides(TileList& tiles, int32_t countColumn, int count, std::mt19937& random) {
    constexpr DirectionType kDirections[] = {DirectionType::UP, DirectionType::DOWN, DirectionType::LEFT,
                                             DirectionType::RIGHT};
    std::vector<Slide> played;
    BoardGrid grid(countColumn, tiles);
    const int32_t cells = static_cast<int32_t>(tiles.size());
    for (int i = 0; i < count; ++i) {
        std::vector<Slide> slides;
        for (int32_t index = 0; index < cells; ++index) {
            for (DirectionType direction : kDirections) {
                if (!CanSlide(grid, index, direction)) continue;
                // Each slide is tried on a copy, so the grid stays as it was while the others are
                // tested.
                BoardGrid after = grid;
                ApplySlide(after, index, SlideTarget(after, index, direction));
                if (!after.PathIsGood()) slides.push_back({index, direction});
            }
        }
        // This also keeps the remainder below from dividing by zero.
        if (slides.empty()) break;
        // The remainder, not a distribution: the same seed picks the same slides with every standard library.
        const Slide slide = slides[random() % slides.size()];
        ApplySlide(grid, slide.index, SlideTarget(grid, slide.index, slide.direction));
        played.push_back(slide);
    }
    tiles = grid.GetCurrentTiles();
    return played;
}

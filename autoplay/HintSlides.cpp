/*
 * Chooses the next slide from the live scene: random ones until the step has had its share, then
 * the game's current hint.
 */
#include "autoplay/HintSlides.h"

#include "board/BoardController.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/HintController.h"
#include "solve/RandomSlides.h"

std::optional<Slide> HintSlides::Next(int32_t step) {
    rw::Scene* scene = rw::SceneManager::GetActiveScene();
    HintController* hints = scene ? scene->FindObjectOfType<HintController>() : nullptr;
    BoardController* board = hints ? hints->boardController.Get() : nullptr;
    if (!board) return std::nullopt;
    // A step asked for the first time starts at 0, because the map's operator[] value-initialises
    // a new count.
    int& scrambled = _scrambled[step];
    if (scrambled < _scramble) {
        TileList tiles = board->GetCurrentTiles();
        const std::vector<Slide> slides = PlayRandomSlides(tiles, board->GetCountColumn(), 1, _random);
        if (!slides.empty()) {
            ++scrambled;
            return slides.front();
        }
        scrambled = _scramble;  // no slide leaves the track open: on to the hints
    }
    const Hint hint = hints->CurrentHint();
    // Returning before the fields are set keeps the balls and stars of the last hint that gave a
    // slide.
    if (hint.status != Hint::Status::SLIDE) return std::nullopt;
    ++_hints;
    _balls = hint.balls;
    _stars = hint.stars;
    return *hint.next();
}

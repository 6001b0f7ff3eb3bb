/*
 * Plays a random player: Next() picks a kind of event by weights that depend on the game's state,
 * and Play() queues it on the scripted input. Stalls and resume frames are not pointer events;
 * they are left in _frameSeconds under the frame they belong to, where FrameSeconds() picks them
 * up. The caller therefore runs Next() first, then asks FrameSeconds() for the length of the frame
 * it is about to play. The random choices draw on the one generator _random, so an added or
 * dropped draw changes what follows for the same seed.
 */
#include "autoplay/MonkeyHand.h"

#include <algorithm>
#include <iterator>

#include "board/BoardController.h"
#include "board/SlideRule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointerRouter.h"
#include "game/DataState.h"
#include "game/GameManager.h"
#include "levels/LevelHandlers.h"
#include "menus/MainMenuManager.h"
#include "menus/SettingsMenu.h"
#include "solve/SlideMoves.h"

namespace {

constexpr DirectionType DIRECTIONS[] = {DirectionType::UP, DirectionType::DOWN, DirectionType::LEFT,
                                        DirectionType::RIGHT};

BoardController* ActiveBoard() {
    const GameManager* manager = GameManager::Instance.Get();
    return manager ? manager->boardController.Get() : nullptr;
}

}  // namespace

// Input, probe and guide are kept by reference or pointer, so they must outlive the hand. The
// guide may be null, and then no level attempt is guided.
MonkeyHand::MonkeyHand(rw::ScriptedInput& input, const LevelProbe& probe, MonkeyGuide* guide, uint64_t seed,
                       double guidedShare)
    : _input(input), _probe(probe), _guide(guide), _random(seed), _guidedShare(guidedShare) {}

// Looks up the frame after the input's current one. A stored length is returned as it is, whatever
// `usual` says; otherwise the length is drawn, so a usual 0.02 s gives about 0.013 to 0.03 s.
float MonkeyHand::FrameSeconds(float usual) {
    const auto found = _frameSeconds.find(_input.frame() + 1);
    // A phone's frames are never quite even: from two thirds of the usual length to one and a half times.
    if (found == _frameSeconds.end())
        return usual * std::uniform_real_distribution<float>(0.67f, 1.5f)(_random);
    const float seconds = found->second;
    // The map is ordered by frame, so this removes the entry just used together with older ones
    // whose frame has gone by.
    _frameSeconds.erase(_frameSeconds.begin(), std::next(found));
    return seconds;
}

rw::Vec2 MonkeyHand::RandomPoint() {
    std::uniform_real_distribution<float> x(0.0f, static_cast<float>(rw::Screen::width));
    std::uniform_real_distribution<float> y(0.0f, static_cast<float>(rw::Screen::height));
    // A braced list is evaluated from left to right, so x is drawn before y and a seed gives the
    // same point each time.
    return {x(_random), y(_random)};
}

DirectionType MonkeyHand::RandomDirection() {
    // The bounds are inclusive: 0 to 3 are the four entries of DIRECTIONS.
    return DIRECTIONS[std::uniform_int_distribution<int>(0, 3)(_random)];
}

int MonkeyHand::Frames(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(_random);
}

void MonkeyHand::Swipe(rw::Vec2 at, DirectionType direction) {
    // At least half as long again as the threshold, so the swipe does not hang on rounding: a
    // threshold of 40 gives a length from 60 to 120.
    const float length = _probe.SwipeThreshold() * std::uniform_real_distribution<float>(1.5f, 3.0f)(_random);
    // Past the threshold while the finger is still down: the tile hears the swipe before the release.
    _input.Press(at).MoveTo(at + ScreenDirection(direction) * length).Release();
}

// Returns false, with nothing queued, when the object is missing, inactive, not a button or
// covered at its centre, so the caller can try something else.
bool MonkeyHand::TapButton(rw::GameObject* object) {
    rw::Scene* scene = rw::SceneManager::GetActiveScene();
    if (!scene || !object || !object->activeInHierarchy()) return false;
    const auto* button = object->GetComponent<rw::Button>();
    const auto* rect = object->GetComponent<rw::RectTransform>();
    if (!button || !rect) return false;
    rw::Vec2 corners[4];
    rect->GetScreenCorners(corners);
    // Corners 0 and 2 lie opposite each other, so their mean is the middle: (100, 200) and (300,
    // 260) give (200, 230).
    const rw::Vec2 centre = (corners[0] + corners[2]) * 0.5f;
    // Only where a tap really clicks it: on screen and not under another button.
    if (rw::UiPointerRouter::ButtonAt(*scene, centre) != button) return false;
    _input.Tap(centre);
    return true;
}

// Gathers the slides the board would take now, then asks for press points only until one is found.
// While a slide is running it gives none.
std::optional<std::pair<Slide, rw::Vec2>> MonkeyHand::RandomSlide() {
    const BoardController* board = ActiveBoard();
    if (!board || _probe.IsSlideRunning()) return std::nullopt;
    const BoardGrid& grid = board->grid();
    std::vector<Slide> slides;
    const int32_t cells = static_cast<int32_t>(grid.GetCurrentTiles().size());
    for (int32_t index = 0; index < cells; ++index) {
        for (DirectionType direction : DIRECTIONS) {
            if (CanSlide(grid, index, direction)) slides.push_back(Slide{index, direction});
        }
    }
    // In random order, the first whose tile a press reaches.
    std::shuffle(slides.begin(), slides.end(), _random);
    for (const Slide& slide : slides) {
        if (const std::optional<rw::Vec2> at = _probe.TilePressPoint(slide.index))
            return std::pair{slide, *at};
    }
    return std::nullopt;
}

// A change in the load count is taken as a new attempt. The draw then holds until the next load,
// so an attempt has guided slides on offer throughout or not at all. _sceneLoads starts at -1 so
// that the first call draws too. Without a guide nothing is drawn.
void MonkeyHand::NoteScene() {
    const int loads = rw::SceneManager::loadCount();
    if (loads == _sceneLoads) return;
    _sceneLoads = loads;
    _guided = _guide && std::bernoulli_distribution(_guidedShare)(_random);
}

// Weights are relative and need not add up to 100, since the draw runs over their sum. An event
// that makes no sense in a state is left out of its table: SLIDE, for one, appears only once the
// game has started.
MonkeyHand::Kind MonkeyHand::Choose() {
    struct Weight {
        Kind kind;
        double weight;
    };
    const GameManager* manager = GameManager::Instance.Get();
    const bool started = manager && manager->GameStarted();
    std::vector<Weight> table;
    switch (DataState::GameState) {
        case GameState::IN_GAME:
            if (!started) {
                table = {{Kind::TAP, 20},  {Kind::QUICK_TAP, 3},  {Kind::HOLD, 5},      {Kind::DRAG, 8},
                         {Kind::SWIPE, 6}, {Kind::TILE_SWIPE, 8}, {Kind::SETTINGS, 10}, {Kind::VIBRATE, 8},
                         {Kind::FOCUS, 3}, {Kind::STALL, 2}};
            } else {
                table = {{Kind::TAP, 8},     {Kind::QUICK_TAP, 2},   {Kind::HOLD, 4},   {Kind::DRAG, 5},
                         {Kind::SWIPE, 5},   {Kind::TILE_SWIPE, 12}, {Kind::SLIDE, 12}, {Kind::SETTINGS, 3},
                         {Kind::VIBRATE, 3}, {Kind::RESTART, 0.3},   {Kind::FOCUS, 3},  {Kind::STALL, 2}};
                // The other weights add up to 59.3, so in a guided attempt about 43 of 100 choices
                // (45 of 104.3) ask for the plan's slide.
                if (_guided) table.push_back({Kind::GUIDED, 45});
            }
            break;
        case GameState::END_GAME_WIN:
        case GameState::END_GAME_LOOSE:
            table = {{Kind::TAP, 20},  {Kind::QUICK_TAP, 3},  {Kind::HOLD, 8},     {Kind::DRAG, 8},
                     {Kind::SWIPE, 5}, {Kind::TILE_SWIPE, 3}, {Kind::SETTINGS, 3}, {Kind::VIBRATE, 2},
                     {Kind::FOCUS, 3}, {Kind::STALL, 2}};
            break;
        default:  // rolling, winning
            table = {{Kind::TAP, 15},    {Kind::QUICK_TAP, 3},   {Kind::HOLD, 6},     {Kind::DRAG, 10},
                     {Kind::SWIPE, 8},   {Kind::TILE_SWIPE, 10}, {Kind::SETTINGS, 3}, {Kind::VIBRATE, 2},
                     {Kind::RESTART, 1}, {Kind::FOCUS, 3},       {Kind::STALL, 2}};
            break;
    }
    double total = 0;
    for (const Weight& w : table)
        total += w.weight;
    // The pick walks down the table, less each weight it passes. In the end-of-game table a pick
    // of 21 passes TAP (20), and the 1 left is below 3, so it is QUICK_TAP.
    double pick = std::uniform_real_distribution<double>(0, total)(_random);
    for (const Weight& w : table) {
        if (pick < w.weight) return w.kind;
        pick -= w.weight;
    }
    // Reached only if rounding in the sums leaves the pick at or past the last weight.
    return table.back().kind;
}

bool MonkeyHand::Next() {
    if (!_probe.InLevel() || !GameManager::Instance) {
        // Between scenes: a finger already on its way, landing in the first frames of the next one.
        if (!rw::SceneManager::GetActiveScene()) return false;
        return Play(std::bernoulli_distribution(0.5)(_random) ? Kind::TAP : Kind::QUICK_TAP);
    }
    NoteScene();
    Kind kind = Choose();
    // A button that cannot be clicked now, or no tile to slide: a tap somewhere instead.
    if (!Play(kind)) Play(Kind::TAP);
    return true;
}

// Returning false means that nothing was queued or counted, which lets Next() fall back to a tap
// without making two events of one. A new kind must do its checks before it touches _input or
// _counts.
bool MonkeyHand::Play(Kind kind) {
    switch (kind) {
        case Kind::TAP:
            _input.Tap(RandomPoint());
            ++_counts.taps;
            return true;
        case Kind::QUICK_TAP: {
            const rw::Vec2 at = RandomPoint();
            // The coming frame, but not below 1. Down and Up share it, with Down queued first, so
            // the press has no frame in between.
            const int frame = std::max(_input.frame() + 1, 1);
            _input.At(frame, rw::PointerEvent::Kind::Down, at);
            _input.At(frame, rw::PointerEvent::Kind::Up, at);
            ++_counts.taps;
            return true;
        }
        case Kind::HOLD: {
            const rw::Vec2 at = RandomPoint();
            _input.Press(at).Wait(Frames(1, 6)).Release();
            ++_counts.taps;
            return true;
        }
        case Kind::DRAG:
            _input.Drag(RandomPoint(), RandomPoint(), Frames(1, 3));
            ++_counts.drags;
            return true;
        case Kind::SWIPE: {
            // A flick: the move and the release in one frame.
            const rw::Vec2 at = RandomPoint();
            const float length =
                _probe.SwipeThreshold() * std::uniform_real_distribution<float>(1.5f, 3.0f)(_random);
            _input.Drag(at, at + ScreenDirection(RandomDirection()) * length, 1);
            ++_counts.drags;
            return true;
        }
        case Kind::TILE_SWIPE: {
            const BoardController* board = ActiveBoard();
            if (!board) return false;
            const int32_t cells = static_cast<int32_t>(board->grid().GetCurrentTiles().size());
            if (cells == 0) return false;
            // The index is drawn from all cells, whether or not the tile there can slide; a cell
            // without a press point makes the event fail.
            const std::optional<rw::Vec2> at =
                _probe.TilePressPoint(std::uniform_int_distribution<int32_t>(0, cells - 1)(_random));
            if (!at) return false;
            Swipe(*at, RandomDirection());
            ++_counts.tileSwipes;
            return true;
        }
        case Kind::SLIDE: {
            const auto slide = RandomSlide();
            if (!slide) return false;
            Swipe(slide->second, slide->first.direction);
            ++_counts.tileSwipes;
            return true;
        }
        case Kind::GUIDED: {
            BoardController* board = ActiveBoard();
            if (!_guide || !board || _probe.IsSlideRunning()) return false;
            // The first request for a level runs the solver inside this call, so it can take far
            // longer than later ones.
            const std::optional<Slide> slide =
                _guide->Next(LevelHandlers::SavedLevel(), board->GetCurrentStep(), board->grid());
            if (!slide) return false;
            const std::optional<rw::Vec2> at = _probe.TilePressPoint(slide->index);
            if (!at) return false;
            Swipe(*at, slide->direction);
            ++_counts.tileSwipes;
            ++_counts.guidedSlides;
            return true;
        }
        case Kind::SETTINGS: {
            const MainMenuManager* menu = MainMenuManager::Instance.Get();
            if (!menu || !TapButton(menu->settingsButton.Get())) return false;
            ++_counts.settingsClicks;
            return true;
        }
        case Kind::VIBRATE: {
            const SettingsMenu* settings = SettingsMenu::Instance.Get();
            if (!settings || !TapButton(settings->VibrateButton.Get())) return false;
            ++_counts.vibrateClicks;
            return true;
        }
        case Kind::RESTART: {
            const GameManager* manager = GameManager::Instance.Get();
            const rw::Canvas* canvas = manager ? manager->InGameMenu.Get() : nullptr;
            if (!canvas) return false;
            // Takes the first button under the canvas that accepts the tap. Hidden or covered ones
            // are passed over, and if none accepts, the event fails.
            for (rw::Button* button : canvas->gameObject().GetComponentsInChildren<rw::Button>()) {
                if (TapButton(&button->gameObject())) {
                    ++_counts.restarts;
                    return true;
                }
            }
            return false;
        }
        case Kind::FOCUS: {
            // Lost with the finger down or up; the host plays no frame while away, then one capped frame
            // in which the lost pointer arrives.
            if (std::bernoulli_distribution(0.5)(_random)) _input.Press(RandomPoint());
            // A press queued just above makes Done() false and moves the cancel one frame later,
            // so the finger is down before the pointer is lost. With frame() at 9 the cancel is
            // set for frame 10, or for 11 after a press.
            const int frame = std::max(_input.frame() + 1, 1) + (_input.Done() ? 0 : 1);
            _input.At(frame, rw::PointerEvent::Kind::Cancel, {0, 0});
            // Stored under the cancel's own frame, so that the capped length and the cancel fall
            // in the same frame.
            _frameSeconds[frame] = RESUME_FRAME;
            ++_counts.focusLosses;
            return true;
        }
        case Kind::STALL:
            // Only the coming frame's length changes and no pointer event is queued. Three in four
            // stalls are short.
            _frameSeconds[_input.frame() + 1] =
                std::bernoulli_distribution(0.75)(_random) ? SHORT_STALL : LONG_STALL;
            ++_counts.stalls;
            return true;
    }
    return false;
}

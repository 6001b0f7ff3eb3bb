#include "autoplay/AutoPlayer.h"

#include <cmath>
#include <utility>

#include "engine/core/Time.h"
#include "game/DataState.h"
#include "solve/SlideMoves.h"
#include "solve/SlideText.h"

namespace {

// A gliding tile or camera moves a good part of a pixel a frame until its last frame; at rest, nothing.
bool SamePoint(rw::Vec2 a, rw::Vec2 b) {
    return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f;
}

}  // namespace

AutoPlayer::AutoPlayer(rw::ScriptedInput& input, const LevelProbe& probe, LevelPlan plan,
                       AutoPlayerOptions options)
    : _input(input), _probe(probe), _plan(std::move(plan)), _options(options) {
    // The wait for the level to open is counted from construction.
    _phaseStart = rw::Time::time;
}

const char* AutoPlayer::PhaseName(Phase phase) {
    switch (phase) {
        case Phase::WAITING_FOR_LEVEL:
            return "waiting for the level";
        case Phase::STARTING:
            return "starting";
        case Phase::WAITING_FOR_TILE:
            return "waiting for a tile";
        case Phase::SWIPING:
            return "swiping";
        case Phase::WAITING_FOR_SLIDE:
            return "waiting for a slide";
        case Phase::ROLLING:
            return "rolling";
        case Phase::WON:
            return "won";
        case Phase::LOST:
            return "lost";
        case Phase::STUCK:
            return "stuck";
    }
    return "?";
}

// Each change of phase restarts the clock that Waited reads and forgets the last tile point, so no
// limit or stillness check carries over from the phase before.
void AutoPlayer::Enter(Phase phase) {
    _phase = phase;
    _phaseStart = rw::Time::time;
    _lastPoint.reset();
}

void AutoPlayer::Fail(std::string why) {
    _failure = std::move(why);
    Enter(Phase::STUCK);
}

double AutoPlayer::Waited() const {
    return rw::Time::time - _phaseStart;
}

// Needs _step and _slide to point at a slide in the plan, which NextSlide checks before the phases
// that call this. Steps and slides are printed from 1: _slide 0 of _step 1 reads "slide 1 of step
// 2".
std::string AutoPlayer::SlideText() const {
    const Slide& slide = _plan.steps[_step][_slide];
    return "slide " + std::to_string(_slide + 1) + " of step " + std::to_string(_step + 1) + " (cell " +
           std::to_string(slide.index) + " " + DirectionName(slide.direction) + ")";
}

void AutoPlayer::Tick() {
    switch (_phase) {
        case Phase::WAITING_FOR_LEVEL:
            WaitForLevel();
            break;
        case Phase::STARTING:
            WaitForStart();
            break;
        case Phase::WAITING_FOR_TILE:
            WaitForTile();
            break;
        case Phase::SWIPING:
            // The landing clock starts only once the whole gesture has been played, so a long
            // swipe does not use up slideLimit.
            if (_input.Done()) Enter(Phase::WAITING_FOR_SLIDE);
            break;
        case Phase::WAITING_FOR_SLIDE:
            WaitForSlide();
            break;
        case Phase::ROLLING:
            WatchRoll();
            break;
        case Phase::WON:
        case Phase::LOST:
        case Phase::STUCK:
            break;
    }
}

void AutoPlayer::WaitForLevel() {
    if (_probe.InLevel() && DataState::IsPlaying()) {
        // Play starts at the step the board is on, which need not be the first of the plan.
        _step = _probe.CurrentStep();
        if (_options.startTap) {
            _input.Tap(_probe.StartTapPoint());
            Enter(Phase::STARTING);
        } else {
            NextSlide();
        }
        return;
    }
    if (Waited() > _options.readyLimit) Fail("the level did not open for play");
}

void AutoPlayer::WaitForStart() {
    // An eager player presses as soon as the game is played again; the menu may still be leaving.
    const float wait = _options.eager ? 0.0f : _options.startWait;
    if (_input.Done() && DataState::IsPlaying() && Waited() >= wait) NextSlide();
}

void AutoPlayer::NextSlide() {
    _attempts = 0;
    if (_step < 0 || static_cast<size_t>(_step) >= _plan.steps.size()) {
        Fail("the board is on step " + std::to_string(_step + 1) + ", which the plan does not have");
        return;
    }
    if (_slide >= _plan.steps[_step].size() && _source && DataState::GameState == GameState::IN_GAME) {
        const std::optional<Slide> slide = _source(_step);
        if (!slide) {
            Fail("no slide came for step " + std::to_string(_step + 1));
            return;
        }
        _plan.steps[_step].push_back(*slide);
    }
    if (_slide < _plan.steps[_step].size()) {
        Enter(Phase::WAITING_FOR_TILE);
        return;
    }
    if (_plan.steps[_step].empty()) {
        Fail("the solver found no track for step " + std::to_string(_step + 1));
        return;
    }
    if (DataState::GameState == GameState::IN_GAME) {
        Fail("the track of step " + std::to_string(_step + 1) + " is not complete after the plan's slides");
        return;
    }
    Enter(Phase::ROLLING);
}

void AutoPlayer::WaitForTile() {
    const bool idle =
        DataState::IsPlaying() && !_probe.IsSlideRunning() && _input.Done() && _probe.CurrentStep() == _step;
    const bool waited = _slide > 0 || rw::Time::time - _stepStart >= _options.stepStartWait;
    const std::optional<rw::Vec2> point =
        idle && waited ? _probe.TilePressPoint(_plan.steps[_step][_slide].index) : std::nullopt;
    // Unless eager, the tile and the camera hold still from one frame to the next before the finger goes
    // down.
    if (point && (_options.eager || (_lastPoint && SamePoint(*point, *_lastPoint)))) {
        Swipe(*point);
        return;
    }
    _lastPoint = point;
    if (Waited() > _options.readyLimit) Fail("no tile to press for " + SlideText());
}

void AutoPlayer::Swipe(rw::Vec2 at) {
    const Slide& slide = _plan.steps[_step][_slide];
    // The threshold follows the tile's size on screen, which may still be settling as the finger moves: the
    // drag passes it clear of either side (2.5 over four frames: 0.625, then 1.25), never exactly on it, so
    // the frame it crosses in is the drag's own and not rounding's.
    const rw::Vec2 travel =
        ScreenDirection(slide.direction) * (_probe.SwipeThreshold() * _options.swipeLength);
    // At least one move is made, since with none the finger would be released where it was
    // pressed. With 4 frames the finger is moved to 0.25, 0.5, 0.75 and 1 of the travel.
    const int frames = _options.swipeFrames > 0 ? _options.swipeFrames : 1;
    _input.Press(at);
    for (int i = 1; i <= frames; ++i)
        _input.MoveTo(at + travel * (static_cast<float>(i) / static_cast<float>(frames)));
    _input.Release();
    ++_attempts;
    ++_swipes;
    Enter(Phase::SWIPING);
}

void AutoPlayer::WaitForSlide() {
    if (DataState::GameState == GameState::IS_ROLLING) {
        // The slide completed the track: the roll has begun.
        _slide = _plan.steps[_step].size();
        Enter(Phase::ROLLING);
        return;
    }
    const Slide& slide = _plan.steps[_step][_slide];
    // Landed: the tile stands in the cell it went to, and the one it left is empty.
    if (!_probe.IsSlideRunning() && _probe.TilePressPoint(TargetCell(slide, _plan.countColumn)) &&
        !_probe.TilePressPoint(slide.index)) {
        ++_slide;
        NextSlide();
        return;
    }
    // A slide still running is given time to land even past the limit; a second swipe is
    // considered only when nothing moves.
    if (Waited() <= _options.slideLimit || _probe.IsSlideRunning()) return;
    if (_attempts >= _options.swipeAttempts) {
        Fail(SlideText() + " did not happen after " + std::to_string(_attempts) + " swipes");
        return;
    }
    const int attempts = _attempts;
    // The same slide is tried again without going through NextSlide, which would zero the attempts
    // and let the retries go on without end. With swipeAttempts at 3, the third swipe that has no
    // effect fails.
    Enter(Phase::WAITING_FOR_TILE);
    _attempts = attempts;
}

void AutoPlayer::WatchRoll() {
    if (DataState::GameState != GameState::IS_WINNING) _winningSince.reset();
    const bool rolling = DataState::GameState == GameState::IS_ROLLING;
    if (_options.holdRoll && rolling != _holding && _input.Done()) {
        if (rolling) {
            _input.Press(_probe.StartTapPoint());
        } else {
            _input.Release();
        }
        _holding = rolling;
    }
    switch (DataState::GameState) {
        case GameState::END_GAME_WIN:
            Enter(Phase::WON);
            return;
        case GameState::IS_WINNING:
            // The win is decided; the win screen records it after its delay.
            if (!_winningSince) _winningSince = rw::Time::time;
            if (rw::Time::time - *_winningSince > _options.winWait)
                Fail("the win of step " + std::to_string(_step + 1) +
                     " was decided, but no win screen took it");
            return;
        case GameState::END_GAME_LOOSE:
        case GameState::IS_END_LEVEL:
            Enter(Phase::LOST);
            return;
        case GameState::IN_GAME:
            if (_probe.CurrentStep() != _step) {
                // The balls were caught: the next board is played.
                _step = _probe.CurrentStep();
                _slide = 0;
                _stepStart = rw::Time::time;
                NextSlide();
                return;
            }
            break;
        default:
            break;
    }
    if (Waited() > _options.rollLimit)
        Fail("step " + std::to_string(_step + 1) + " had no result after " +
             std::to_string(static_cast<int>(_options.rollLimit)) + " s of rolling");
}

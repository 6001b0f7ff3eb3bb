/*
 * Times how long the game has been waiting, using two timers on the clock given in the view. One
 * restarts whenever the kind of wait or the game state changes; the other measures play without a
 * slide and survives restarts, menus and scene loads. Whichever passes its limit first writes the
 * reason, and a non-empty reason is itself the stuck flag. It must be fed after each frame, with a
 * clock that does not run backwards.
 */
#include "autoplay/MonkeyStuckWatch.h"

#include <cstdio>

#include "autoplay/GameStateTransitions.h"

// Being outside the level is tested first, so the state left over from an earlier scene is ignored
// there.
MonkeyStuckWatch::Wait MonkeyStuckWatch::WaitOf(const MonkeyFrameView& view) {
    if (!view.inLevel) return Wait::OUTSIDE_LEVEL;
    switch (view.state) {
        case GameState::IN_GAME:
            if (!view.levelStarted) return Wait::MAIN_MENU;
            return view.slidePossible ? Wait::NONE : Wait::NO_SLIDE;
        case GameState::IS_ROLLING:
            return Wait::ROLL;
        case GameState::IS_WINNING:
            return Wait::WINNING;
        case GameState::END_GAME_WIN:
        case GameState::END_GAME_LOOSE:
            return Wait::RESULT;
        default:
            return Wait::OTHER;
    }
}

double MonkeyStuckWatch::LimitOf(Wait wait) const {
    switch (wait) {
        case Wait::OUTSIDE_LEVEL:
            return _limits.outsideLevel;
        case Wait::MAIN_MENU:
            return _limits.mainMenu;
        case Wait::NO_SLIDE:
            return _limits.noSlide;
        case Wait::ROLL:
            return _limits.roll;
        case Wait::WINNING:
            return _limits.winning;
        case Wait::RESULT:
        case Wait::OTHER:
            return _limits.result;
        // Has no limit; AfterFrame returns before asking for one.
        case Wait::NONE:
            break;
    }
    return 0;
}

const char* MonkeyStuckWatch::Reason(Wait wait) {
    switch (wait) {
        case Wait::OUTSIDE_LEVEL:
            return "the level scene does not come";
        case Wait::MAIN_MENU:
            return "the main menu does not leave when pressed";
        case Wait::NO_SLIDE:
            return "no tile can be slid and no roll runs";
        case Wait::ROLL:
            return "the roll never ends";
        case Wait::WINNING:
            return "the win screen never comes";
        case Wait::RESULT:
            return "the result screen does not leave when tapped";
        case Wait::OTHER:
            return "the state never moves on";
        case Wait::NONE:
            break;
    }
    return "";
}

void MonkeyStuckWatch::AfterFrame(const MonkeyFrameView& view) {
    // The first reason is kept; later frames cannot replace or clear it.
    if (stuck()) return;
    char text[160];
    // Play that offers no slide ends only with a slide to make, a roll or a result: a restart or a retry
    // that brings back the same board does not end it.
    const bool onTheRoad = view.slidePossible || view.state == GameState::IS_ROLLING ||
                           view.state == GameState::IS_WINNING || view.state == GameState::END_GAME_WIN ||
                           view.state == GameState::END_GAME_LOOSE;
    if (onTheRoad) {
        _noSlideSince.reset();
    } else if (WaitOf(view) == Wait::NO_SLIDE && !_noSlideSince) {
        // Set only when empty, so the start survives a restart. With a limit of 20 s, no slide at
        // 10 s, a restart at 18 s and the same board at 20 s still report just after 30 s, not 40
        // s.
        _noSlideSince = view.clock;
    }
    // Tested whatever the present wait is, so it can also fire in a menu or between scenes; the
    // text then names the state of that moment.
    if (_noSlideSince && view.clock - *_noSlideSince > _limits.noSlide) {
        std::snprintf(text, sizeof text, "%s for %.1f s: %s", GameStateName(view.state),
                      view.clock - *_noSlideSince, Reason(Wait::NO_SLIDE));
        _why = text;
        return;
    }

    const Wait wait = WaitOf(view);
    // A new wait, or the same kind of wait in another state (a roll of the next step), starts afresh.
    if (wait != _wait || view.state != _state) {
        _wait = wait;
        _state = view.state;
        _since = view.clock;
        return;
    }
    // Play with a slide on offer may last forever, and play without one is already judged by the
    // timer above.
    if (wait == Wait::NONE || wait == Wait::NO_SLIDE) return;
    const double waited = view.clock - _since;
    // The limit itself is still allowed: a roll first seen at 12 s with a limit of 180 s is
    // reported on the first frame past 192 s.
    if (waited <= LimitOf(wait)) return;
    std::snprintf(text, sizeof text, "%s for %.1f s: %s", GameStateName(view.state), waited, Reason(wait));
    _why = text;
}

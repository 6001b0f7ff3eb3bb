#include "autoplay/MonkeyTransitionCheck.h"

#include <cstdio>

#include "balls/BallsController.h"

void MonkeyTransitionCheck::AfterFrame(GameState now, StateChangeContext context, double gameSeconds) {
    if (now == _state) return;
    // The delayed win runs on a timed task, which comes due on the first frame at or after its time.
    context.winDelayPassed =
        _state == GameState::IS_WINNING && gameSeconds - _since >= BallsController::WIN_DELAY - 1e-3;
    if (!FindAllowedTransition(_state, now, context)) {
        ++_violations;
        if (_notes.size() < KEPT_NOTES) {
            char text[160];
            std::snprintf(text, sizeof text, "%s -> %s at %.2f s", GameStateName(_state), GameStateName(now),
                          gameSeconds);
            _notes.emplace_back(text);
        }
    }
    _state = now;
    _since = gameSeconds;
}

#include "autoplay/MonkeyTransitionCheck.h"

#include <cstdio>

void MonkeyTransitionCheck::AfterFrame(GameState now, const StateChangeContext& context, double gameSeconds) {
    if (!FindAllowedTransition(_state, now, context)) {
        ++_violations;
        if (_notes.size() < KEPT_NOTES) {
            char text[160];
            std::snprintf(text, sizeof text, "%s -> %s at %.2f s%s", GameStateName(_state),
                          GameStateName(now), gameSeconds,
                          context.loadingSceneStarted ? " (loading scene)" : "");
            _notes.emplace_back(text);
        }
    }
    _state = now;
}

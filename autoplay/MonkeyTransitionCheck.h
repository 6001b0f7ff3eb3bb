#pragma once

#include <string>
#include <vector>

#include "autoplay/GameStateTransitions.h"

// Watches the game state from frame to frame and counts the moves that the game's transition table does
// not allow, keeping a short description of the first few.
class MonkeyTransitionCheck {
  public:
    static constexpr size_t KEPT_NOTES = 3;

    explicit MonkeyTransitionCheck(GameState initial = GameState::IN_GAME) : _state(initial) {}

    // After a frame: the state it left, why the frame may have moved it, and when (game seconds). The
    // check itself times the winning state against the win's delay.
    void AfterFrame(GameState now, StateChangeContext context, double gameSeconds);

    GameState state() const { return _state; }
    int violations() const { return _violations; }
    const std::vector<std::string>& notes() const { return _notes; }

  private:
    GameState _state;
    double _since = 0;  // when the state was entered
    int _violations = 0;
    std::vector<std::string> _notes;
};

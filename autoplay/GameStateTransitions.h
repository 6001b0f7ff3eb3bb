#pragma once

#include <optional>

#include "game/GameState.h"

// The moves of the game state that the game makes, and what must come with each.
//
// A move through the loading scene is told apart from one inside the level scene: every move to the
// playing state may come from the loading scene starting, but inside the level scene only the main menu's
// show and the step change lead there.
struct GameStateTransition {
    std::optional<GameState> from;  // none: from any state
    GameState to;
    enum class Via {
        LEVEL_SCENE,    // an event of the level scene (a track completed, the roll's outcome, a delay)
        LOADING_SCENE,  // the loading scene started in this frame
        SCENE_RELOAD,   // a reload of the scene is asked for in the same frame
    } via;
    const char* cause;
};

// What a frame shows of how the state may have moved.
struct StateChangeContext {
    bool loadingSceneStarted = false;  // the loading scene was built and started in this frame
    bool sceneLoadPending = false;     // at the frame's end a scene load is asked for (the reload)
};

// The table's row that allows moving `from` to `to` in a frame with `context`, or nullptr. Staying in
// the same state is no move and always allowed.
const GameStateTransition* FindAllowedTransition(GameState from, GameState to,
                                                 const StateChangeContext& context);

// The enumerator's name, e.g. "IS_ROLLING".
const char* GameStateName(GameState state);

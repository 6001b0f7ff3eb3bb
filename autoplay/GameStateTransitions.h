#pragma once

#include <optional>

#include "game/GameState.h"

// What a frame shows of why the game state may have moved in it.
struct StateChangeContext {
    bool loadingSceneStarted = false;  // the loading scene was built and started in this frame
    bool sceneLoadPending = false;     // at the frame's end a scene load is asked for (a reload)
    bool stepAdvanced = false;         // the board moved on to its next step in this frame
    bool trackComplete = false;        // the current step's track joins the entry to the exit
    bool collectorFull = false;        // the end collector holds at least the balls it requires
    bool winDelayPassed = false;       // the winning state has lasted the win's delay
};

// The moves of the game state that the game makes, each with what must come with it.
struct GameStateTransition {
    std::optional<GameState> from;  // none: from any state
    GameState to;
    enum class Needs {
        NOTHING,
        LOADING_SCENE,    // the loading scene started
        SCENE_RELOAD,     // a reload is asked for in the same frame
        TRACK_COMPLETE,   // the track is complete
        NEXT_STEP,        // the board went on to its next step
        COLLECTOR_FULL,   // enough balls were collected
        COLLECTOR_SHORT,  // too few balls were collected
        WIN_DELAY,        // the win's delay has passed
    } needs;
    const char* cause;
};

// The table's row that allows moving `from` to `to` in a frame with `context`, or nullptr. Staying in
// the same state is no move and always allowed.
const GameStateTransition* FindAllowedTransition(GameState from, GameState to,
                                                 const StateChangeContext& context);

// The enumerator's name, e.g. "IS_ROLLING".
const char* GameStateName(GameState state);

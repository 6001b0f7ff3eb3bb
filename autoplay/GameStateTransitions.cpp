/*
 * Decides whether a change of game state in a frame is one the table permits.
 * FindAllowedTransition looks for a row with matching ends and asks Holds whether the frame's
 * context bears out what that row needs. It keeps no state of its own, so the answer rests on its
 * arguments alone.
 */
#include "autoplay/GameStateTransitions.h"

namespace {

using Needs = GameStateTransition::Needs;

// Rows are tried from the top and the first that fits is returned, so its `cause` depends on the
// order. MAIN_MENU to IN_GAME gives the first row if the loading scene started, otherwise the
// third. A target with no row, such as TUTORIAL, can only be stayed in, not entered.
constexpr GameStateTransition TRANSITIONS[] = {
    {std::nullopt, GameState::IN_GAME, Needs::LOADING_SCENE, "the loading scene starts"},
    {std::nullopt, GameState::MAIN_MENU, Needs::SCENE_RELOAD, "the main menu's way back, with a reload"},
    {GameState::MAIN_MENU, GameState::IN_GAME, Needs::NOTHING, "the main menu's show animation ends"},
    {GameState::IN_GAME, GameState::IS_ROLLING, Needs::TRACK_COMPLETE,
     "a board refresh finds the track complete"},
    {GameState::IS_ROLLING, GameState::IN_GAME, Needs::NEXT_STEP, "the balls arrived; the board's next step"},
    {GameState::IS_ROLLING, GameState::IS_WINNING, Needs::COLLECTOR_FULL,
     "the collector holds enough, all still"},
    {GameState::IS_WINNING, GameState::END_GAME_WIN, Needs::WIN_DELAY, "the delayed win"},
    {GameState::IS_ROLLING, GameState::END_GAME_LOOSE, Needs::COLLECTOR_SHORT, "too few balls can arrive"},
};

bool Holds(Needs needs, const StateChangeContext& context) {
    switch (needs) {
        case Needs::NOTHING:
            return true;
        case Needs::LOADING_SCENE:
            return context.loadingSceneStarted;
        case Needs::SCENE_RELOAD:
            return context.sceneLoadPending;
        case Needs::TRACK_COMPLETE:
            return context.trackComplete;
        case Needs::NEXT_STEP:
            return context.stepAdvanced;
        case Needs::COLLECTOR_FULL:
            return context.collectorFull;
        // The exact opposite of COLLECTOR_FULL, so from IS_ROLLING a given context allows either
        // the win or the loss, not both.
        case Needs::COLLECTOR_SHORT:
            return !context.collectorFull;
        case Needs::WIN_DELAY:
            return context.winDelayPassed;
    }
    return false;
}

}  // namespace

const GameStateTransition* FindAllowedTransition(GameState from, GameState to,
                                                 const StateChangeContext& context) {
    // Static, so the returned pointer stays valid after the call. Its `from` and `to` are fillers
    // and do not tell which state was kept.
    static constexpr GameStateTransition STAY{std::nullopt, GameState::IN_GAME, Needs::NOTHING, "no move"};
    if (from == to) return &STAY;
    for (const GameStateTransition& t : TRANSITIONS) {
        if ((!t.from || *t.from == from) && t.to == to && Holds(t.needs, context)) return &t;
    }
    return nullptr;
}

const char* GameStateName(GameState state) {
    switch (state) {
        case GameState::MAIN_MENU:
            return "MAIN_MENU";
        case GameState::IN_GAME:
            return "IN_GAME";
        case GameState::END_GAME_WIN:
            return "END_GAME_WIN";
        case GameState::END_GAME_LOOSE:
            return "END_GAME_LOOSE";
        case GameState::TUTORIAL:
            return "TUTORIAL";
        case GameState::IS_LOSING:
            return "IS_LOSING";
        case GameState::IS_END_LEVEL:
            return "IS_END_LEVEL";
        case GameState::IS_WINNING:
            return "IS_WINNING";
        case GameState::IS_ROLLING:
            return "IS_ROLLING";
    }
    // Reached only by a value outside the cases above; callers get a printable string even then.
    return "UNKNOWN";
}

#include "autoplay/GameStateTransitions.h"

namespace {

using Via = GameStateTransition::Via;

constexpr GameStateTransition TRANSITIONS[] = {
    {std::nullopt, GameState::IN_GAME, Via::LOADING_SCENE, "the loading scene starts"},
    {std::nullopt, GameState::MAIN_MENU, Via::SCENE_RELOAD, "the main menu's way back, with a reload"},
    {GameState::MAIN_MENU, GameState::IN_GAME, Via::LEVEL_SCENE, "the main menu's show animation ends"},
    {GameState::IN_GAME, GameState::IS_ROLLING, Via::LEVEL_SCENE, "a board refresh finds the track complete"},
    {GameState::IS_ROLLING, GameState::IN_GAME, Via::LEVEL_SCENE, "the balls arrived; the next step"},
    {GameState::IS_ROLLING, GameState::IS_WINNING, Via::LEVEL_SCENE, "the collector holds enough, all still"},
    {GameState::IS_WINNING, GameState::END_GAME_WIN, Via::LEVEL_SCENE, "the delayed win"},
    {GameState::IS_ROLLING, GameState::END_GAME_LOOSE, Via::LEVEL_SCENE, "too few balls can arrive"},
};

bool Holds(Via via, const StateChangeContext& context) {
    switch (via) {
        case Via::LEVEL_SCENE:
            return true;
        case Via::LOADING_SCENE:
            return context.loadingSceneStarted;
        case Via::SCENE_RELOAD:
            return context.sceneLoadPending;
    }
    return false;
}

}  // namespace

const GameStateTransition* FindAllowedTransition(GameState from, GameState to,
                                                 const StateChangeContext& context) {
    static constexpr GameStateTransition STAY{std::nullopt, GameState::IN_GAME, Via::LEVEL_SCENE, "no move"};
    if (from == to) return &STAY;
    for (const GameStateTransition& t : TRANSITIONS) {
        if ((!t.from || *t.from == from) && t.to == to && Holds(t.via, context)) return &t;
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
    return "UNKNOWN";
}

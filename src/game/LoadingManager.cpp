/*
 * Two scene loads make one round trip: GoToLoadingMenu opens the loading scene, whose Start sets
 * the state and then asks for the level scene, its name picked by a constant.
 */
#include "game/LoadingManager.h"

#include "engine/core/SceneManager.h"
#include "game/Constants.h"
#include "game/DataState.h"
#include "game/SceneNames.h"

void LoadingManager::Awake() {
    Instance = this;
}

void LoadingManager::Start() {
    DataState::GameState = GameState::IN_GAME;
    rw::SceneManager::LoadScene(LevelSceneName());
}

void LoadingManager::GoToLoadingMenu() {
    rw::SceneManager::LoadScene(SceneNames::LOADING);
}

const char* LoadingManager::LevelSceneName() {
    return Constants::IS_PROMOTIONAL_VIDEO ? SceneNames::MAIN_SCENE_LEVEL_VIDEO
                                           : SceneNames::MAIN_SCENE_LEVEL;
}

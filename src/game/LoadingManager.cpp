#include "game/LoadingManager.h"

#include "engine/core/SceneManager.h"
#include "game/Constants.h"
#include "game/DataState.h"
#include "game/SceneNames.h"
#include "services/sound/SoundsHelper.h"

void LoadingManager::Awake() {
    Instance = this;
}

void LoadingManager::Start() {
    // While the loading screen shows: the sounds are made once for the whole run, here rather than at
    // their first play.
    SoundsHelper::PrepareAll();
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

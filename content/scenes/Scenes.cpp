#include "content/scenes/Scenes.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/Constants.h"
#include "game/LoadingManager.h"
#include "game/SceneNames.h"

namespace {

void BuildLoading(rw::Scene& scene) {
    scene.CreateGameObject("LoadingManager")->AddComponent<LoadingManager>();
}

// The level scene; its board, balls and screens are added as they are built.
void BuildMainSceneLevel(rw::Scene& scene) {
    scene.CreateGameObject("Level");
}

}  // namespace

void RegisterScenes() {
    rw::SceneManager::Register(SceneNames::LOADING, BuildLoading);
    rw::SceneManager::Register(SceneNames::MAIN_SCENE_LEVEL, BuildMainSceneLevel);
    if (Constants::IS_PROMOTIONAL_VIDEO) {
        rw::SceneManager::Register(SceneNames::MAIN_SCENE_LEVEL_VIDEO, BuildMainSceneLevel);
    }
}

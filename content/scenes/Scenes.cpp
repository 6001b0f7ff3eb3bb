#include "content/scenes/Scenes.h"

#include "content/scenes/MainSceneLevel.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "game/Constants.h"
#include "game/LoadingManager.h"
#include "game/SceneNames.h"

namespace {

// The loading scene lives one frame; its camera keeps that frame the game's background, not black.
void BuildLoading(rw::Scene& scene) {
    scene.CreateGameObject("Main Camera")->AddComponent<rw::Camera>();
    scene.CreateGameObject("LoadingManager")->AddComponent<LoadingManager>();
}

}  // namespace

void RegisterScenes() {
    rw::SceneManager::Register(SceneNames::LOADING, BuildLoading);
    rw::SceneManager::Register(SceneNames::MAIN_SCENE_LEVEL, BuildMainSceneLevel);
    if (Constants::IS_PROMOTIONAL_VIDEO) {
        rw::SceneManager::Register(SceneNames::MAIN_SCENE_LEVEL_VIDEO, BuildMainSceneLevel);
    }
}

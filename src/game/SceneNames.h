#pragma once

// Names under which the scenes are loaded.
namespace SceneNames {
inline constexpr const char* LOADING = "Loading";
inline constexpr const char* MAIN_SCENE_LEVEL = "MainSceneLevel";
inline constexpr const char* MAIN_SCENE_LEVEL_VIDEO = "MainSceneLevelVideo";
}  // namespace SceneNames

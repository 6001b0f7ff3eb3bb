/*
 * Keeps named scene builders and switches scenes in two steps: LoadScene only records a name, and
 * ApplyPendingLoad later does the switch, so a caller's scene is not destroyed under it.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Scene.h"

namespace rw {

SceneManager::State& SceneManager::S() {
    return CurrentScenes();
}

void SceneManager::Register(const std::string& name, Builder builder) {
    S().builders[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) {
    return S().builders.count(name) != 0;
}

std::vector<std::string> SceneManager::RegisteredNames() {
    std::vector<std::string> names;
    for (const auto& [name, _] : S().builders)
        names.push_back(name);
    return names;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) return false;
    S().pending = name;
    return true;
}

Scene* SceneManager::GetActiveScene() {
    return S().active.get();
}

std::string SceneManager::ActiveSceneName() {
    return S().active ? S().active->name() : std::string();
}

bool SceneManager::HasPendingLoad() {
    return !S().pending.empty();
}

bool SceneManager::ApplyPendingLoad() {
    State& s = S();
    if (s.pending.empty()) return false;
    // The request is cleared before the builder runs, so a LoadScene made while building stays
    // pending for the next call.
    const std::string name = std::move(s.pending);
    s.pending.clear();
    s.active.reset();  // the old scene goes whole before the new one is built
    s.active = std::make_unique<Scene>(name);
    ++s.loads;
    Scene::BuildScope scope(*s.active);
    // LoadScene admits only registered names, so at() finds the builder. The scope ends on return,
    // and the new components awake then.
    s.builders.at(name)(*s.active);
    return true;
}

void SceneManager::UnloadAll() {
    S().pending.clear();
    S().active.reset();
}

int SceneManager::loadCount() {
    return S().loads;
}

}  // namespace rw

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rw {

class Scene;

// Scenes by name, in the current engine context. A load asked for during a frame happens at the start of
// the next one: the old scene is destroyed whole (tasks and tweens with it), then the new one is built.
// What the context holds besides survives.
class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;

    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);
    static std::vector<std::string> RegisteredNames();

    // Asks for the scene to be loaded at the start of the next frame. The last request of a frame wins.
    // An unknown name is refused (returns false) and the active scene stays.
    static bool LoadScene(const std::string& name);
    static Scene* GetActiveScene();
    static std::string ActiveSceneName();
    static bool HasPendingLoad();

    // Frame loop: performs the requested switch, if any. Returns true when a new scene was built.
    static bool ApplyPendingLoad();
    // Destroys the active scene and forgets any request (a tool between plays in one context).
    static void UnloadAll();
    // Number of scenes built so far in this context (tests observe reloads with it).
    static int loadCount();

    // What one context holds: the builders, the active scene and the load asked for.
    struct State {
        std::map<std::string, Builder> builders;
        std::unique_ptr<Scene> active;
        std::string pending;
        int loads = 0;
    };

  private:
    static State& S();
};

// The current engine context's scenes.
SceneManager::State& CurrentScenes();

}  // namespace rw

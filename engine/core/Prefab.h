#pragma once

#include <functional>

namespace rw {

class GameObject;
class Scene;

// A recipe for an object tree: builds its root (with children and components) at the scene root and
// returns it. Scene::Instantiate places the result and runs the new components' Awake after the build.
struct Prefab {
    std::function<GameObject*(Scene&)> build;
};

}  // namespace rw

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Tasks.h"

namespace rw {

// One loaded scene: its objects, the creation order of their components (which is the order they are
// called in), its timed tasks and its scene systems (the physics world, the tweens). Everything dies
// with the scene.
class Scene {
  public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }

    GameObject* CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
    // Builds a prefab under parent (its local values kept) and awakes the new components.
    GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    // Builds a prefab under parent at a world position and rotation.
    GameObject* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent = nullptr);
    // The same for the prefab registered at a resource path; a path with no prefab gives nullptr.
    GameObject* Instantiate(const std::string& prefabPath, Transform* parent = nullptr);
    GameObject* Instantiate(const std::string& prefabPath, Vec3 position, Quat rotation,
                            Transform* parent = nullptr);

    // A copy of an existing object and its descendants: names, tags, active flags, local transforms and the
    // components that can be copied (Component::CloneComponent), at the scene root or under parent with the
    // local values kept. The copies awake after the whole copy is built.
    GameObject* Clone(const GameObject& original, Transform* parent = nullptr);
    // The same, placed at a world position and rotation.
    GameObject* Clone(const GameObject& original, Vec3 position, Quat rotation, Transform* parent = nullptr);

    // Marks the object and its descendants for destruction at the end of the frame. Repeated calls and
    // nullptr are ignored.
    void Destroy(GameObject* object);
    void Destroy(Component* component);

    // First component of type T in hierarchy order (roots in creation order, each depth first).
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Transform* root : _roots) {
            if (T* t = root->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Transform* root : _roots) {
            for (T* t : root->gameObject().GetComponentsInChildren<T>(includeInactive))
                out.push_back(t);
        }
        return out;
    }
    // First object with this name in hierarchy order, or nullptr.
    GameObject* Find(const std::string& name) const;

    const std::vector<Transform*>& roots() const { return _roots; }
    int objectCount() const { return static_cast<int>(_objects.size()); }

    TaskScheduler& tasks() { return _tasks; }

    // The scene's system of type T, made on first use.
    template <class T>
    T& system() {
        const SceneSystem::Key key = SceneSystem::KeyOf<T>();
        for (const auto& [k, s] : _systems) {
            if (k == key) return static_cast<T&>(*s);
        }
        _systems.emplace_back(key, std::make_unique<T>());
        return static_cast<T&>(*_systems.back().second);
    }
    // The first system made so far that is a T, or nullptr: how a lower module finds a service that an
    // upper one provides (the frame's drawing finds the canvases' overlay).
    template <class T>
    T* FindSystem() const {
        for (const auto& entry : _systems) {
            if (T* t = dynamic_cast<T*>(entry.second.get())) return t;
        }
        return nullptr;
    }

    // While a BuildScope lives, new components wait to awake until the outermost scope ends, so a builder
    // can create a whole tree and set its fields before any Awake runs.
    class BuildScope {
      public:
        explicit BuildScope(Scene& scene) : _scene(scene) { ++_scene._buildDepth; }
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

      private:
        Scene& _scene;
    };

    // Frame-loop stages, called by the Application in this order.
    void StartComponents();
    void FixedUpdateComponents();
    void UpdateComponents();
    void FlushDestroyed();

    // Calls fn on every live component of `roster` that is active and enabled, in creation order, except
    // those whose flag `without` is set. Such components, and those gone, leave the roster as it is walked,
    // so a frame visits only the components that may still have something to do.
    template <class Fn>
    void ForEachActiveComponent(std::vector<Ref<Component>>& roster, Fn&& fn, bool Component::*without) {
        // Components created by fn join the roster's end and wait for the next pass.
        const size_t n = roster.size();
        size_t kept = 0;
        for (size_t i = 0; i < n; ++i) {
            Component* c = roster[i].Get();
            if (c && !(c->*without) && c->_started && !c->_destroying && c->isActiveAndEnabled()) {
                fn(*c);
                c = roster[i].Get();
            }
            if (c && !(c->*without)) roster[kept++] = roster[i];
        }
        roster.erase(roster.begin() + static_cast<std::ptrdiff_t>(kept),
                     roster.begin() + static_cast<std::ptrdiff_t>(n));
    }

  private:
    friend class GameObject;
    friend class Transform;

    void AddRoot(Transform* t) { _roots.push_back(t); }
    void RemoveRoot(Transform* t);
    void OnComponentAdded(Component* component);
    // Something inactive became active (shown, or moved under an active parent): components waiting on it
    // may start.
    void OnActivated() { ++_activations; }
    void AwakePending();
    GameObject* CopyTree(const GameObject& original, Transform* parent);
    void MarkDestroying(GameObject& object);
    void DestroyNow(GameObject* object);

    std::string _name;
    // Declared first so that they are destroyed last: colliders leave the world as their objects go.
    std::vector<std::pair<SceneSystem::Key, std::unique_ptr<SceneSystem>>> _systems;
    TaskScheduler _tasks;

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Transform*> _roots;
    std::vector<Ref<Component>> _ordered;  // every component, in creation order
    // Created, not yet started. One found on an inactive object keeps the count of activations it was seen
    // at, and is not looked at again until something becomes active: a scene keeps a few hundred of them
    // (hidden menus), and they are gone over twice a frame.
    struct ToStart {
        Ref<Component> component;
        uint64_t asleepAt = UINT64_MAX;
    };
    std::vector<ToStart> _toStart;
    uint64_t _activations = 0;
    // Components not known to lack an Update or a FixedUpdate of their own, in creation order.
    std::vector<Ref<Component>> _updaters;
    std::vector<Ref<Component>> _fixedUpdaters;
    std::vector<Component*> _toAwake;  // created inside a build scope
    std::vector<Ref<GameObject>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;
    int _buildDepth = 0;
};

// Destroy through the object's own scene; nullptr is ignored.
void Destroy(GameObject* object);
void Destroy(Component* component);

}  // namespace rw

#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace rw {

class Scene;

// A named node of a scene: a transform, a tag, an active flag and the components attached to it.
// Created and destroyed only through its Scene.
class GameObject final : public Object {
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag;

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene& scene() const { return *_scene; }

    bool activeSelf() const { return _active; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool CompareTag(const std::string& t) const { return tag == t; }
    // True from Destroy until the end of the frame, when the object goes.
    bool IsDestroying() const { return _destroying; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (c->_destroying) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components) {
            if (c->_destroying) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }

    // Depth first, this object first, children in order. Inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        return FindBelow<T>(includeInactive);
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }

    // This object first, then each ancestor up to the root.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &_transform; t; t = t->parent()) {
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    // The components that draw (renderers and graphics), in the order they were added: a frame walks
    // every object, and most of a ball's components draw nothing.
    const std::vector<Component*>& drawnComponents() const { return _drawn; }

  private:
    friend class Scene;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        CollectBelow(out, includeInactive);
    }

    // The walk once this object is known to count: a child then needs only its own flag checked, and
    // nothing is allocated on the way (scenes of a thousand balls are walked every frame).
    template <class T>
    void CollectBelow(std::vector<T*>& out, bool includeInactive) const {
        for (const auto& c : _components) {
            if (c->_destroying) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (Transform* child : _transform.children()) {
            const GameObject& below = child->gameObject();
            if (includeInactive || below._active) below.CollectBelow(out, includeInactive);
        }
    }

    template <class T>
    T* FindBelow(bool includeInactive) const {
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : _transform.children()) {
            const GameObject& below = child->gameObject();
            if (!includeInactive && !below._active) continue;
            if (T* t = below.FindBelow<T>(includeInactive)) return t;
        }
        return nullptr;
    }

    void Attach(std::unique_ptr<Component> component);

    Scene* _scene;
    size_t _slot = 0;  // index in the scene's object list, for O(1) removal
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<Component*> _drawn;  // those of _components that draw
    bool _active = true;
    bool _destroying = false;
};

}  // namespace rw

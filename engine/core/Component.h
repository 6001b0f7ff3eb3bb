#pragma once

#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace rw {

class Collider2D;
class GameObject;
class Graphic;
class Renderer;
class Scene;
class Transform;

// Behaviour attached to a game object. The frame loop calls the hooks below; every hook runs on the main
// thread, and components of a scene are called in the order they were created.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    // A copy of this component, with its fields as they are now, for Scene::Clone; nullptr (the default)
    // leaves the component off the clone. Handles in the copy still name what the original's named.
    // Override with `return std::make_unique<T>(*this);`.
    virtual std::unique_ptr<Component> CloneComponent() const { return nullptr; }

    // Called once, when the component is created. Within a scene build or a prefab instantiation it runs
    // after the whole build, so every object and component of that build exists and its fields are set.
    virtual void Awake() {}
    // Called once before the component's first FixedUpdate or Update, at the start of the first frame in
    // which it is enabled and its object active. Every component created before this frame exists and has
    // awoken.
    virtual void Start() {}
    // Called every frame while the component is enabled and its object active.
    virtual void Update() { _hasNoUpdate = true; }
    // Called every fixed physics step, before the world is stepped.
    virtual void FixedUpdate() { _hasNoFixedUpdate = true; }
    // A collider entered a trigger on this object, or this object's collider entered a trigger. Runs after
    // the physics step; objects may be created or destroyed from here.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    // The pointer was pressed on this object's collider, or released after a press that began on it.
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    // Called at the end of the frame in which the component or its object was destroyed, or when its scene
    // goes, before it goes. Objects may be created from here; with a scene that goes they go too.
    virtual void OnDestroy() {}

    // What the frame draws, found without a cast of every component of every frame: a renderer of the
    // world, a graphic of a canvas. Those two families override these.
    virtual const Renderer* AsRenderer() const { return nullptr; }
    virtual const Graphic* AsGraphic() const { return nullptr; }

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled = true;
    bool isActiveAndEnabled() const;
    // True from Destroy (of the component or its object) until the end of the frame, when it goes.
    bool IsDestroying() const { return _destroying; }

    // Runs action once after `seconds` of scaled game time, unless this component or its object goes
    // first.
    void RunAfter(float seconds, std::function<void()> action);
    // Runs step now and then again after each wait it returns, until it returns a negative wait or this
    // component or its object goes.
    void StartRoutine(std::function<float()> step);

  protected:
    // For CloneComponent: copies `enabled`; the copy is not attached, awoken or started.
    Component(const Component& other) : Object(other), enabled(other.enabled) {}

  private:
    friend class GameObject;
    friend class Scene;
    GameObject* _gameObject = nullptr;
    bool _started = false;
    bool _awoken = false;
    bool _destroying = false;
    // Set once these empty defaults have run: the component's class has no Update (or FixedUpdate) of its
    // own, and the frame stops calling it (most of a thousand balls' components have neither).
    bool _hasNoUpdate = false;
    bool _hasNoFixedUpdate = false;
};

}  // namespace rw

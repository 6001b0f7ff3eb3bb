/*
 * Works out whether an object is active through its ancestors, and ties new components to their
 * object and scene.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

namespace rw {

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), _scene(&scene), _transform(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &_transform; t; t = t->parent()) {
        if (!t->gameObject()._active) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (_active == active) return;
    _active = active;
    if (active) _scene->OnActivated();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_gameObject = this;
    // A component added to a dying object is marked too, so GetComponent skips it.
    if (_destroying) raw->_destroying = true;
    if (raw->AsRenderer() || raw->AsGraphic()) _drawn.push_back(raw);
    _components.push_back(std::move(component));
    // Comes last, so the scene is told of a component that already has its owner.
    _scene->OnComponentAdded(raw);
}

}  // namespace rw

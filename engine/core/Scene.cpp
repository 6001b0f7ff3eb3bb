#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Resources.h"

namespace rw {

Scene::Scene(std::string name) : _name(std::move(name)) {}

Scene::~Scene() {
    // Work under way on the objects (a physics step on the world's thread) ends before they go.
    for (const auto& entry : _systems)
        entry.second->BeforeSceneEnds();
    // Every component hears OnDestroy before anything is freed. Index loop: a handler may create objects,
    // whose components land at the end and hear it in turn.
    for (size_t i = 0; i < _ordered.size(); ++i) {
        if (Component* c = _ordered[i].Get()) c->OnDestroy();
    }
    _roots.clear();
    _objects.clear();
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = object.get();
    raw->_slot = _objects.size();
    _objects.push_back(std::move(object));
    _roots.push_back(&raw->transform());
    if (parent) raw->transform().SetParent(parent, false);
    return raw;
}

GameObject* Scene::Instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab.build) return nullptr;
    BuildScope scope(*this);
    GameObject* root = prefab.build(*this);
    if (root && parent) root->transform().SetParent(parent, false);
    return root;
}

GameObject* Scene::Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent) {
    if (!prefab.build) return nullptr;
    BuildScope scope(*this);
    GameObject* root = prefab.build(*this);
    if (!root) return nullptr;
    if (parent) root->transform().SetParent(parent, false);
    root->transform().SetPosition(position);
    root->transform().SetRotation(rotation);
    return root;
}

GameObject* Scene::Instantiate(const std::string& prefabPath, Transform* parent) {
    auto prefab = Resources::Load<Prefab>(prefabPath);
    return prefab ? Instantiate(*prefab, parent) : nullptr;
}

GameObject* Scene::Instantiate(const std::string& prefabPath, Vec3 position, Quat rotation,
                               Transform* parent) {
    auto prefab = Resources::Load<Prefab>(prefabPath);
    return prefab ? Instantiate(*prefab, position, rotation, parent) : nullptr;
}

GameObject* Scene::CopyTree(const GameObject& original, Transform* parent) {
    // The original's tree is listed before anything is made, so a copy placed inside it is never copied.
    struct Node {
        const GameObject* object;
        int parent;  // index in `nodes`, -1 for the root
    };
    std::vector<Node> nodes{{&original, -1}};
    for (size_t i = 0; i < nodes.size(); ++i) {
        for (const Transform* child : nodes[i].object->transform().children())
            nodes.push_back({&child->gameObject(), static_cast<int>(i)});
    }
    std::vector<GameObject*> copies;
    copies.reserve(nodes.size());
    for (const Node& node : nodes) {
        const GameObject& from = *node.object;
        GameObject* copy =
            CreateGameObject(from.name, node.parent < 0 ? parent : &copies[node.parent]->transform());
        copy->tag = from.tag;
        copy->_active = from._active;
        copy->transform().localPosition = from.transform().localPosition;
        copy->transform().localRotation = from.transform().localRotation;
        copy->transform().localScale = from.transform().localScale;
        for (const auto& component : from._components) {
            if (component->_destroying) continue;
            if (auto c = component->CloneComponent()) copy->Attach(std::move(c));
        }
        copies.push_back(copy);
    }
    return copies.front();
}

GameObject* Scene::Clone(const GameObject& original, Transform* parent) {
    BuildScope scope(*this);
    return CopyTree(original, parent);
}

GameObject* Scene::Clone(const GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
    BuildScope scope(*this);
    GameObject* copy = CopyTree(original, parent);
    copy->transform().SetPosition(position);
    copy->transform().SetRotation(rotation);
    return copy;
}

Scene::BuildScope::~BuildScope() {
    if (--_scene._buildDepth == 0) _scene.AwakePending();
}

void Scene::OnComponentAdded(Component* component) {
    _ordered.emplace_back(component);
    _toStart.push_back(ToStart{component});
    _updaters.emplace_back(component);
    _fixedUpdaters.emplace_back(component);
    if (_buildDepth > 0) {
        _toAwake.push_back(component);
    } else {
        component->_awoken = true;
        component->Awake();
    }
}

void Scene::AwakePending() {
    // Awake may build more (its own scope); take the list first so those are handled by their own scope.
    std::vector<Component*> pending;
    pending.swap(_toAwake);
    for (Component* c : pending) {
        if (!c->_awoken) {
            c->_awoken = true;
            c->Awake();
        }
    }
}

void Scene::RemoveRoot(Transform* t) {
    _roots.erase(std::remove(_roots.begin(), _roots.end(), t), _roots.end());
}

GameObject* Scene::Find(const std::string& name) const {
    std::vector<Transform*> stack(_roots.rbegin(), _roots.rend());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (t->gameObject().name == name && !t->gameObject().IsDestroying()) return &t->gameObject();
        const auto& kids = t->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.push_back(*it);
    }
    return nullptr;
}

void Scene::MarkDestroying(GameObject& object) {
    object._destroying = true;
    // Each marked descendant is queued too, so it still goes if it is moved out from under the object.
    _destroyObjects.emplace_back(&object);
    for (auto& c : object._components)
        c->_destroying = true;
    for (Transform* child : object.transform().children())
        MarkDestroying(child->gameObject());
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->IsDestroying() || &object->scene() != this) return;
    MarkDestroying(*object);
}

void Scene::Destroy(Component* component) {
    if (!component || component->_destroying) return;
    component->_destroying = true;
    _destroyComponents.emplace_back(component);
}

void Scene::StartComponents() {
    // Index loop: components created by a Start are started in this same pass, after their creators.
    // Those still inactive or disabled move down in place to wait for a later pass; those on inactive
    // objects are not looked at again until something becomes active.
    size_t waiting = 0;
    for (size_t i = 0; i < _toStart.size(); ++i) {
        const auto wait = [&] {
            if (waiting != i) _toStart[waiting] = _toStart[i];
            ++waiting;
        };
        if (_toStart[i].asleepAt == _activations) {
            wait();
            continue;
        }
        Component* c = _toStart[i].component.Get();
        if (!c || c->_destroying || c->_started) continue;
        if (!c->gameObject().activeInHierarchy()) {
            _toStart[i].asleepAt = _activations;
            wait();
            continue;
        }
        if (!c->enabled) {
            wait();  // an earlier count, if any, is never the count again: looked at every pass
            continue;
        }
        c->_started = true;
        c->Start();
    }
    _toStart.erase(_toStart.begin() + static_cast<std::ptrdiff_t>(waiting), _toStart.end());
}

void Scene::FixedUpdateComponents() {
    ForEachActiveComponent(
        _fixedUpdaters, [](Component& c) { c.FixedUpdate(); }, &Component::_hasNoFixedUpdate);
}

void Scene::UpdateComponents() {
    ForEachActiveComponent(
        _updaters, [](Component& c) { c.Update(); }, &Component::_hasNoUpdate);
}

void Scene::DestroyNow(GameObject* object) {
    // Children first, so that each object leaves an intact parent.
    auto destroyChildren = [&] {
        while (!object->transform().children().empty()) {
            DestroyNow(&object->transform().children().back()->gameObject());
        }
    };
    destroyChildren();
    // Index loop: OnDestroy may add components to this object, or children, which go with it.
    for (size_t i = 0; i < object->_components.size(); ++i)
        object->_components[i]->OnDestroy();
    destroyChildren();
    if (Transform* parent = object->transform().parent()) {
        parent->DetachChild(&object->transform());
    } else {
        RemoveRoot(&object->transform());
    }
    // Order of _objects carries no meaning: swap with the last for O(1) removal.
    const size_t slot = object->_slot;
    std::swap(_objects[slot], _objects.back());
    _objects[slot]->_slot = slot;
    _objects.pop_back();
}

void Scene::FlushDestroyed() {
    if (_destroyObjects.empty() && _destroyComponents.empty()) return;
    // OnDestroy may destroy more; loop until nothing is left to destroy.
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(_destroyComponents);
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c) continue;
            GameObject& owner = c->gameObject();
            if (owner.IsDestroying()) continue;  // goes with its object below
            c->OnDestroy();
            std::erase(owner._drawn, c);
            auto& list = owner._components;
            list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; }),
                       list.end());
        }
        std::vector<Ref<GameObject>> objects;
        objects.swap(_destroyObjects);
        for (auto& ref : objects) {
            if (GameObject* o = ref.Get()) DestroyNow(o);
        }
    }
    auto gone = [](const Ref<Component>& r) { return r.IsGone(); };
    _ordered.erase(std::remove_if(_ordered.begin(), _ordered.end(), gone), _ordered.end());
    std::erase_if(_toStart, [](const ToStart& t) { return t.component.IsGone(); });
}

void Destroy(GameObject* object) {
    if (object) object->scene().Destroy(object);
}

void Destroy(Component* component) {
    if (component) component->scene().Destroy(component);
}

}  // namespace rw

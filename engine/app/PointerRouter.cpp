/*
 * Turns one frame's pointer state into calls on components. A press rebuilds the list of swipe
 * listeners and remembers the object that was hit; while the press lasts, the pointer's path is
 * tested against the listeners still on the list; a release empties both. What is kept between
 * frames is held as Ref handles and looked up again before use, because handlers may destroy it.
 */
#include "engine/app/PointerRouter.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/SwipeDetector.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

namespace rw {
namespace {

template <class Hook>
void Send(GameObject* object, Hook hook) {
    if (!object || object->IsDestroying()) return;
    // Handles, because a handler may destroy its siblings or add components.
    std::vector<Ref<Component>> components;
    for (Component* c : object->GetComponents<Component>())
        components.emplace_back(c);
    for (const Ref<Component>& ref : components) {
        Component* c = ref.Get();
        // Checked afresh for each component, since an earlier handler in this loop may have
        // destroyed or disabled it.
        if (c && !c->IsDestroying() && c->isActiveAndEnabled()) (c->*hook)();
    }
}

}  // namespace

GameObject* PointerRouter::pressedObject() const {
    return _pressed.Get();
}

GameObject* PointerRouter::ObjectAt(Scene& scene, Vec2 screen) {
    const Camera* camera = Camera::Main();
    if (!camera) return nullptr;
    const Vec3 world = camera->ScreenToWorld(screen);
    Collider2D* collider = PhysicsWorld::Of(scene).Pick(Vec2(world.x, world.y));
    return collider ? &collider->gameObject() : nullptr;
}

void PointerRouter::Dispatch(Scene& scene, const PointerState& pointer) {
    if (pointer.pressedThisFrame) {
        _swipeListeners.clear();
        for (SwipeDetector* detector : scene.FindObjectsOfType<SwipeDetector>(true))
            _swipeListeners.emplace_back(detector);
        _pressed = ObjectAt(scene, pointer.pressPosition);
        Send(_pressed.Get(), &Component::OnPointerDown);
    }
    // Must come before the release branch, which empties the listeners: a press, swipe and release
    // within one frame still raises the swipe.
    DeliverSwipes(pointer);
    if (pointer.releasedThisFrame) {
        _swipeListeners.clear();
        GameObject* pressed = _pressed.Get();
        // Cleared before the handlers run, so pressedObject() is already null inside OnPointerUp.
        _pressed = nullptr;
        Send(pressed, &Component::OnPointerUp);
    }
}

void PointerRouter::DeliverSwipes(const PointerState& pointer) {
    if (_swipeListeners.empty() || pointer.path.empty()) return;
    // Copies, because a subscriber may destroy objects or press nothing more.
    const std::vector<Ref<SwipeDetector>> listeners = _swipeListeners;
    for (const Ref<SwipeDetector>& ref : listeners) {
        SwipeDetector* detector = ref.Get();
        // A detector skipped here while disabled stays listed, so it can still raise later in the
        // same press.
        if (!detector || detector->IsDestroying() || !detector->isActiveAndEnabled()) continue;
        const std::optional<Vec2> movement =
            SwipeDetector::Crossing(pointer.pressPosition, pointer.path, detector->ThresholdPixels());
        if (!movement) continue;
        std::erase(_swipeListeners, ref);  // one swipe per press
        detector->Raise(SwipeDetector::DirectionOf(*movement));
    }
}

}  // namespace rw

#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/input/Pointer.h"

namespace rw {

class GameObject;
class Scene;
class SwipeDetector;

// Delivers a frame's press, swipe and release, in that order. A press goes to the object whose collider is
// topmost where the pointer went down (seen through the main camera); the release goes to the object the
// press began on, wherever the pointer is by then. Each active, enabled component of that object hears
// OnPointerDown or OnPointerUp, in the order they were added. Handlers may create and destroy objects.
//
// Between them, each swipe detector of the scene at the press raises its swipe once per press, in the
// frame the pointer's way first reaches its threshold from the press position.
class PointerRouter {
  public:
    void Dispatch(Scene& scene, const PointerState& pointer);

    // The object the current press began on, or nullptr (none, released, or gone).
    GameObject* pressedObject() const;

    // The object whose collider is topmost at a screen point, or nullptr without a camera or a collider.
    static GameObject* ObjectAt(Scene& scene, Vec2 screen);

  private:
    void DeliverSwipes(const PointerState& pointer);

    Ref<GameObject> _pressed;
    std::vector<Ref<SwipeDetector>> _swipeListeners;  // detectors that have not raised this press's swipe
};

}  // namespace rw

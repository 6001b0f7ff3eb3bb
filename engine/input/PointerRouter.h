#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/input/Pointer.h"

namespace rw {

class GameObject;
class Scene;

// Delivers a frame's press and release to objects: a press goes to the object whose collider is topmost
// under the pointer (seen through the main camera); the release goes to the object the press began on,
// wherever the pointer is by then. Each active, enabled component of that object hears OnPointerDown or
// OnPointerUp, in the order they were added. Handlers may create and destroy objects.
class PointerRouter {
  public:
    void Dispatch(Scene& scene, const PointerState& pointer);

    // The object the current press began on, or nullptr (none, released, or gone).
    GameObject* pressedObject() const;

    // The object whose collider is topmost at a screen point, or nullptr without a camera or a collider.
    static GameObject* ObjectAt(Scene& scene, Vec2 screen);

  private:
    Ref<GameObject> _pressed;
};

}  // namespace rw

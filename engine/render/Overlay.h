#pragma once

#include <vector>

#include "engine/core/SceneSystem.h"

namespace rw {

class GameObject;
class Scene;
class Transform;

// What a frame draws over the world in screen space, given by a module above this one (the UI's
// canvases) as a scene system: the scene roots it owns are left out of the world, and once it has laid
// them out for the frame, the graphics under each of its roots are drawn on top, root by root.
class Overlay : public SceneSystem {
  public:
    virtual bool OwnsRoot(const GameObject& root) const = 0;
    // Lays the overlay out for this frame; the roots to draw, in drawing order.
    virtual std::vector<const Transform*> LayOut(Scene& scene) = 0;
};

}  // namespace rw

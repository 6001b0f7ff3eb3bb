#pragma once

#include "engine/core/TypeKey.h"

namespace rw {

// A per-scene service of a module above core: the physics world, the tweens, the canvases' overlay. A
// scene makes each kind on first use (Scene::system<T>) and ends it after its objects are gone, so the
// scene names none of them.
class SceneSystem {
  public:
    virtual ~SceneSystem() = default;
    // The scene is ending: work under way on its objects ends now, before the first of them goes.
    virtual void BeforeSceneEnds() {}

    using Key = TypeKey;
    template <class T>
    static Key KeyOf() {
        return TypeKeyOf<T>();
    }
};

}  // namespace rw

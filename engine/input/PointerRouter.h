#pragma once

#include "engine/input/Pointer.h"

namespace rw {

class Scene;

// Delivers a frame's press and release to the object under the pointer. (Placeholder until picking lands.)
class PointerRouter {
  public:
    void Dispatch(Scene& /*scene*/, const PointerState& /*pointer*/) {}
};

}  // namespace rw

#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace rw {

class Transform;

// Remembers what a transform's world values are made of: the local position, rotation and scale of the
// transform and of each of its ancestors, with the chain of parents. While Unchanged() holds, everything
// derived from them (world position, rotation, lossy scale, the world matrix) comes out bit for bit as it
// did when Take() was called, so a cached result may be reused. Values are compared by their bits, not by
// ==, so that a zero changing sign or a NaN cannot hide or fake a change.
//
// Transforms have public fields and no change tracking; one comparison per level up the hierarchy is far
// cheaper than working the world values out again.
class TransformWatch {
  public:
    void Take(const Transform& transform);
    // False before the first Take.
    bool Unchanged(const Transform& transform) const;
    void Clear() { _chain.clear(); }

  private:
    struct Link {
        const Transform* transform;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    std::vector<Link> _chain;  // the transform first, then its parent, up to the root
};

}  // namespace rw

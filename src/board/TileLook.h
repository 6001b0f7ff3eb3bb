#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace rw {
class GameObject;
}  // namespace rw

// Draws a tile object in a pose (TileTouch): it moves and scales the parts that are drawn (the model with
// its screws, the door), never the object itself, whose colliders stay in the cell: what the board and the
// balls see does not change. A lifted tile grows, rises a little (its side band shows more, as a block
// picked up) and comes nearer than its neighbours.
class TileLook {
  public:
    static constexpr float LIFT_SCALE = 0.08f;  // a lifted tile grows by this share
    static constexpr float LIFT_RISE = 0.07f;   // and rises this many world units up the screen
    static constexpr float LIFT_DEPTH = 0.2f;   // and comes this much nearer, over its neighbours

    // Keeps the rest pose of the drawn parts under `tile`. Once, after the board has made the tile whole.
    void Bind(rw::GameObject& tile);
    bool bound() const { return _tile.Get() != nullptr; }
    // `lift` from 0 (at rest) to 1; `offset` in cells, world axes.
    void Pose(float lift, rw::Vec2 offset);

  private:
    struct Part {
        rw::Ref<rw::GameObject> object;
        rw::Vec3 position;
        rw::Vec3 scale;
    };
    rw::Ref<rw::GameObject> _tile;
    std::vector<Part> _parts;
};

#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace rw {
class GameObject;
class SpriteRenderer;
}  // namespace rw

// Draws a tile object in a pose (TileTouch): it moves and scales the parts that are drawn (the model with
// its screws, the door) and fades in the halo of a held tile, never the object itself, whose colliders stay
// in the cell: what the board and the balls see does not change.
class TileLook {
  public:
    // The name of the tile's halo, a soft light sprite behind the model, hidden at rest: it lights the dark
    // gaps about a held tile on every theme.
    static constexpr const char* HALO = "HeldHalo";
    static constexpr float LIFT_SCALE = 0.07f;  // a lifted tile grows by this share
    static constexpr float LIFT_DEPTH = 0.2f;   // and comes this much nearer, over its neighbours
    static constexpr float HALO_ALPHA = 0.7f;   // at full lift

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
    rw::Ref<rw::SpriteRenderer> _halo;
    rw::Vec3 _haloPosition{0.0f};
};

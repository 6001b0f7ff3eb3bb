#pragma once

namespace rw {
class GameObject;
class Scene;
}  // namespace rw

// The two base track pieces the board turns into the others.
enum class TrackShape {
    CURVE,  // opens below and right
    LINE,   // opens above and below
};

// The channel of a track piece: two one-sided walls 0.8 apart, each meeting its cell side at a right
// angle, under `tile` (in the tile's space, so they turn and slide with it). Balls run through either way.
void AddTrackColliders(rw::Scene& scene, rw::GameObject& tile, TrackShape shape);

// The trigger across the middle of the channel that a door's rule listens on: a child named
// "DoorChecker" of `tile`. Returns it.
rw::GameObject* AddDoorCheckerTrigger(rw::Scene& scene, rw::GameObject& tile, TrackShape shape);

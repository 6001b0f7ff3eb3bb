#pragma once

#include <vector>

#include "balls/BallExit.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Rigidbody2D.h"

class BallsController;
class TileController;

// One ball: its body, the door cells it has already passed and the marks that keep the end zone, the end
// glass and the doors from counting it twice.
class BallController : public rw::Component {
  public:
    rw::Ref<BallsController> ballsController;
    rw::Ref<rw::Rigidbody2D> rigidbody2D;
    // Taken by an end glass or the collector: every trigger skips it from then on.
    bool isRemoving = false;
    bool isTouchElasticEnd = false;

    // False when the ball has no body left; otherwise whether its speed is strictly above `magnitude`.
    bool IsRolling(float magnitude) const;
    void EnableGravity();
    void DisableGravity();
    void AddIndexDoors(int index);
    const std::vector<int>& GetIndexDoors() const { return _indexDoors; }
    // The door rule of the tile whose door checker the ball entered.
    void ApplyDoor(TileController& tileController);
    // Marks the ball as taken and takes its collider out of the world, so no trigger hears it again.
    void MarkTaken();
    // The one way a ball leaves the board: taken, out of its spawner's list (which counts it and tells its
    // listeners why), then destroyed at the end of the frame. A second call changes nothing.
    void Leave(BallExit why);

  private:
    std::vector<int> _indexDoors;
};

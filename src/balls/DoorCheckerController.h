#pragma once

#include "engine/core/Component.h"

// The trigger across a door's groove: a ball that enters runs the door rule of the tile above it.
class DoorCheckerController : public rw::Component {
  public:
    void OnTriggerEnter2D(rw::Collider2D& other) override;
};

#pragma once

#include "engine/core/Component.h"

// Scrolls the texture of the mesh renderer on its object: the offset moves by SpeedX, SpeedY texture
// units per second of game time, from the material's own offset, and is never wrapped back.
class AnimatedTexture : public rw::Component {
  public:
    float SpeedX = 0.0f;
    float SpeedY = 0.0f;

    void Start() override;
    void Update() override;

  private:
    float CurrentX = 0.0f;
    float CurrentY = 0.0f;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/WorldText.h"

namespace rw {
class Transform;
}

// A glass above an entry tile (start) or below an exit tile (end). Its counter lives in its label.
class GlassController : public rw::Component {
  public:
    int stepIndex = 0;
    // Rest position in the parent's space, the target of the drift.
    rw::Vec3 initialPosition{0.0f};
    rw::Ref<rw::Transform> model;
    rw::Ref<rw::Transform> center;
    rw::Ref<rw::WorldText> countBall;  // may be empty
    bool isStart = false;

    // Finishes a new glass: a start glass shows the level's starting count, an end glass 0.
    void AtSpawn();
    // The counter label as a number (0 without a label or a number in it).
    int GetCountBallValue() const;
    void SetCountBallValue(int val);
    // One dip toward 2 units below the rest position.
    void SetPositionY();
    // One frame of the drift back to the rest position (end glasses only).
    void ReplacePosition();
    // Tips the cup over to pour.
    void ThrowBall();

    void Update() override { ReplacePosition(); }
};

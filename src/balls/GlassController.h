#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/WorldText.h"
#include "services/sound/EffectPitch.h"

class BallsController;

// A glass: a start glass pours its balls onto the track, an end glass catches the balls that leave its
// board, counts them on its label and dips with each catch. Its count lives in the label.
class GlassController : public rw::Component {
  public:
    static constexpr float TIP_DEGREES = -150.0f;
    static constexpr float TIP_SECONDS = 0.5f;
    static constexpr float DIP_DEPTH = 2.0f;
    static constexpr float DIP_RATE = 10.0f;
    static constexpr float DRIFT_RATE = 3.0f;
    // How long a glass that pours before it has drifted to its rest point takes to get there.
    static constexpr float ARRIVE_SECONDS = 0.15f;

    int stepIndex = 0;
    // Rest position in the parent's space, where the drift carries the glass back.
    rw::Vec3 initialPosition{0.0f};
    rw::Ref<rw::Transform> model;
    rw::Ref<rw::Transform> center;
    rw::Ref<rw::WorldText> countBall;  // may be empty
    bool isStart = false;

    void Update() override;
    void OnTriggerEnter2D(rw::Collider2D& other) override;

    void AtSpawn();
    int GetCountBallValue() const;
    void SetCountBallValue(int val);
    // One dip toward 2 units below the rest position.
    void SetPositionY();
    // One frame of the drift back to the rest position; start glasses stay where they are.
    void ReplacePosition();
    // Tips the cup and pours its balls, once.
    void ThrowBall();
    bool HasPoured() const { return _hasPoured; }
    void DelayTask(float duration, std::function<void()> action);

  private:
    rw::Ref<BallsController> _ballsController;
    bool _hasPoured = false;
    EffectPitch::CatchRun _catchRun;
};

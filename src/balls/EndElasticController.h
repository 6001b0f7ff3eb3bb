#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rope.h"
#include "engine/physics/RopeSolver.h"
#include "engine/render/WorldText.h"

class BoardController;

// The rope across the collector. Each ball that first touches it lowers the lock counter and brings the
// camera down to the end zone; at zero the lock goes and the rope tears in the middle.
class EndElasticController : public rw::Component {
  public:
    static constexpr float TORN_DAMPING = 0.5f;
    static constexpr float CAMERA_BELOW_ROPE = 4.0f;
    static constexpr float CAMERA_BELOW_ROPE_VIDEO = 3.5f;

    rw::Ref<rw::WorldText> countValue;

    // How far under the rope's middle the lock hangs.
    static constexpr float LOCK_BELOW_ROPE = 0.62f;

    void Start() override;
    // The lock hangs from the middle of the rope and follows it as it sags.
    void Update() override;
    void OnTriggerEnter2D(rw::Collider2D& other) override;

    bool IsNewBall(const class BallController& newBall) const;
    int GetCountValue() const;
    void SetCountValue(int newVal);
    bool IsCut() const { return _isCut; }
    rw::Rope* GetRope() const { return _rope.Get(); }

  private:
    void FindParts();

    rw::Ref<rw::Rope> _rope;
    rw::Ref<rw::RopeSolver> _ropeSolver;
    rw::Ref<rw::Transform> _lockTextContainer;
    rw::Ref<BoardController> _boardController;
    bool _isCut = false;
};

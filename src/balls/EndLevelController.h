#pragma once

#include <functional>

#include "balls/EndElasticController.h"
#include "balls/StarsController.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "services/sound/EffectPitch.h"

// The end zone's collector: counts the balls that fall in against the required count, lights the stars,
// and holds the win confetti. Its trigger is on its own object.
class EndLevelController : public rw::Component {
  public:
    static constexpr float COUNT_DELAY = 0.05f;

    rw::Ref<EndElasticController> endElasticController;
    rw::Ref<StarsController> starsController;
    rw::Ref<rw::WorldText> countBallsText;
    rw::Ref<rw::ParticleSystem> confetti;
    int countBallsRequired = 0;
    int countCurrentBalls = 0;

    void OnTriggerEnter2D(rw::Collider2D& other) override;

    void SetCountBallsRequired(int ballsRequired);
    void SetCountBallsText(int currentBalls);
    bool IsWin() const { return countCurrentBalls >= countBallsRequired; }
    void PlayConfetti();
    void SpawnEnd(rw::Vec3 endPosition);
    void DelayTask(float duration, std::function<void()> action);
    // Balls taken in but not counted yet: the count may still rise.
    bool HasBallsToCount() const { return _ballsToCount > 0; }

  private:
    int _ballsToCount = 0;
    EffectPitch::CatchRun _catchRun;
};

/*
 * Takes in balls that enter the collector, counts each after a short delay, and passes the new
 * total to the label and the stars. SetCountBallsRequired sets the goal, gives the same number to
 * the elastic's lock and starts the count from zero. Between the trigger and the delayed task a
 * ball is held in _ballsToCount, which tells callers that the total can still rise.
 */
#include "balls/EndLevelController.h"

#include <string>

#include "balls/BallController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tween.h"
#include "services/sound/SoundsHelper.h"
#include "services/vibration/VibrateHelper.h"

void EndLevelController::SetCountBallsRequired(int ballsRequired) {
    countBallsRequired = ballsRequired;
    countCurrentBalls = ballsRequired;
    if (EndElasticController* elastic = endElasticController.Get()) elastic->SetCountValue(ballsRequired);
    SetCountBallsText(0);
}

void EndLevelController::SetCountBallsText(int currentBalls) {
    countCurrentBalls = currentBalls;
    if (rw::WorldText* label = countBallsText.Get())
        label->text = std::to_string(countCurrentBalls) + " / " + std::to_string(countBallsRequired);
    if (StarsController* stars = starsController.Get()) stars->IncreaseScore(countCurrentBalls);
}

void EndLevelController::OnTriggerEnter2D(rw::Collider2D& other) {
    if (!other.gameObject().CompareTag("Ball")) return;
    BallController* ball = other.gameObject().GetComponent<BallController>();
    if (!ball || ball->isRemoving) return;
    // Set at once, because the ball leaves only after the delay and could enter the trigger again.
    ball->isRemoving = true;
    ++_ballsToCount;
    // The ball may be gone when the task runs: it still counts, and only Leave is skipped.
    const rw::Ref<BallController> taken(ball);
    DelayTask(COUNT_DELAY, [this, taken] {
        --_ballsToCount;
        SetCountBallsText(countCurrentBalls + 1);
        SoundsHelper::PlaySound(SoundsHelper::Sound::ADD_COIN, _catchRun.Next(rw::Time::time));
        VibrateHelper::Vibrate(20);
        if (BallController* counted = taken.Get()) counted->Leave(BallExit::COLLECTOR);
    });
}

void EndLevelController::PlayConfetti() {
    if (rw::ParticleSystem* effect = confetti.Get()) effect->Play();
}

void EndLevelController::SpawnEnd(rw::Vec3 endPosition) {
    rw::Tween::LocalMoveY(transform(), endPosition.y - 2.0f, 0.0f);
}

void EndLevelController::DelayTask(float duration, std::function<void()> action) {
    RunAfter(duration, std::move(action));
}

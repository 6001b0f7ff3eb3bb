#include "balls/GlassController.h"

#include <string>

#include "balls/BallController.h"
#include "balls/BallsController.h"
#include "balls/CountLabel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tween.h"
#include "levels/LevelSource.h"
#include "services/sound/SoundsHelper.h"
#include "services/vibration/VibrateHelper.h"

void GlassController::Update() {
    ReplacePosition();
}

void GlassController::AtSpawn() {
    _ballsController = scene().FindObjectOfType<BallsController>();
    if (!countBall) return;
    if (isStart) {
        SetCountBallValue(LevelSource::Of(scene()).Read().countStartBalls);
    } else {
        SetCountBallValue(0);
    }
}

int GlassController::GetCountBallValue() const {
    const rw::WorldText* label = countBall.Get();
    return label ? ParseCountLabel(label->text) : 0;
}

void GlassController::SetCountBallValue(int val) {
    if (rw::WorldText* label = countBall.Get()) label->text = std::to_string(val);
}

void GlassController::OnTriggerEnter2D(rw::Collider2D& other) {
    if (isStart) return;
    if (!other.gameObject().CompareTag("Ball")) return;
    BallController* ball = other.gameObject().GetComponent<BallController>();
    // Each ball is caught once: marked and out of the world at once, whatever else it touches this frame.
    if (!ball || ball->isRemoving) return;
    ball->Leave(BallExit::GLASS);
    SetCountBallValue(GetCountBallValue() + 1);
    SoundsHelper::PlaySound(SoundsHelper::Sound::ADD_COIN, _catchRun.Next(rw::Time::time));
    VibrateHelper::Vibrate(20);
    SetPositionY();
}

void GlassController::SetPositionY() {
    const rw::Vec3 low(initialPosition.x, initialPosition.y - DIP_DEPTH, initialPosition.z);
    // Moves a fraction of the remaining way: with a frame of 0.02 s the dip covers 0.2 of it,
    // while the drift back covers 0.06.
    transform().localPosition =
        rw::math::Slerp(transform().localPosition, low, DIP_RATE * rw::Time::deltaTime);
}

void GlassController::ReplacePosition() {
    if (isStart) return;
    transform().localPosition =
        rw::math::Slerp(transform().localPosition, initialPosition, DRIFT_RATE * rw::Time::deltaTime);
}

void GlassController::ThrowBall() {
    // A glass pours once: what its label says afterwards is only a count-down.
    if (_hasPoured) return;
    _hasPoured = true;
    // A stand-in glass pouring in a rehearsal of the pour is not heard.
    if (&scene() == rw::SceneManager::GetActiveScene())
        SoundsHelper::PlaySound(SoundsHelper::Sound::PICK_UP, 1.0f);
    if (rw::Transform* cup = model.Get())
        rw::Tween::LocalRotate(*cup, rw::Vec3(TIP_DEGREES, 0, 0), TIP_SECONDS);

    int n = LevelSource::Of(scene()).Read().countStartBalls;
    if (countBall && GetCountBallValue() != 0) n = GetCountBallValue();
    BallsController* spawner = _ballsController.Get();
    if (!spawner) return;
    // A glass handed over from the board above may still be floating toward its rest point above the
    // entry: it hurries there, and the balls come out where its centre will be, so that a track
    // completed during the glide is poured into its entry all the same.
    rw::Vec3 from = center ? center->position() : transform().position();
    if (!isStart) {
        const rw::Transform* parent = transform().parent();
        const rw::Vec3 rest = parent ? parent->TransformPoint(initialPosition) : initialPosition;
        from += rest - transform().position();
        rw::Tween::LocalMove(transform(), initialPosition, ARRIVE_SECONDS);
    }
    std::function<void()> countDown;
    if (countBall) {
        const rw::Ref<GlassController> self(this);
        countDown = [self] {
            if (GlassController* glass = self.Get()) glass->SetCountBallValue(glass->GetCountBallValue() - 1);
        };
    }
    spawner->GenerateBalls(n, from, -1, countDown);
}

void GlassController::DelayTask(float duration, std::function<void()> action) {
    RunAfter(duration, std::move(action));
}

#include "balls/EndLevelController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

void EndLevelController::SetCountBallsRequired(int ballsRequired) {
    countBallsRequired = ballsRequired;
    countCurrentBalls = ballsRequired;
    SetCountBallsText(0);
}

void EndLevelController::SetCountBallsText(int currentBalls) {
    countCurrentBalls = currentBalls;
    if (rw::WorldText* label = countBallsText.Get())
        label->text = std::to_string(countCurrentBalls) + " / " + std::to_string(countBallsRequired);
}

void EndLevelController::SpawnEnd(rw::Vec3 endPosition) {
    rw::Tween::LocalMoveY(transform(), endPosition.y - 2.0f, 0.0f);
}

/*
 * Holds what a single ball does for itself: its speed test, its gravity switch, its passage
 * through doors and its departure. ApplyDoor either takes the ball away through Leave or asks the
 * spawner for more balls. Leave marks the ball, has the spawner forget it and then destroys it, in
 * that order.
 */
#include "balls/BallController.h"

#include <algorithm>

#include "balls/BallsController.h"
#include "balls/DoorController.h"
#include "board/TileController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "levels/Tile.h"
#include "services/sound/EffectPitch.h"
#include "services/sound/SoundsHelper.h"

// The comparison is strict: a velocity of (3, 4) against a magnitude of 5 compares 25 with 25 and
// counts as not rolling. The magnitude must not be negative, since squaring drops its sign.
bool BallController::IsRolling(float magnitude) const {
    const rw::Rigidbody2D* body = rigidbody2D.Get();
    if (!body || body->IsDestroying()) return false;
    const rw::Vec2 v = body->velocity();
    // Squared lengths: the same comparison without a square root per ball per frame.
    return v.x * v.x + v.y * v.y > magnitude * magnitude;
}

void BallController::EnableGravity() {
    if (rw::Rigidbody2D* body = rigidbody2D.Get()) body->SetGravityScale(1.0f);
}

void BallController::DisableGravity() {
    if (rw::Rigidbody2D* body = rigidbody2D.Get()) body->SetGravityScale(0.0f);
}

void BallController::AddIndexDoors(int index) {
    _indexDoors.push_back(index);
}

void BallController::MarkTaken() {
    isRemoving = true;
    for (rw::Collider2D* collider : gameObject().GetComponents<rw::Collider2D>())
        collider->enabled = false;
}

void BallController::Leave(BallExit why) {
    if (gameObject().IsDestroying()) return;  // it has left already this frame
    // Marking comes first so that the exit listeners, which ForgetBall calls, already see
    // isRemoving set.
    MarkTaken();
    if (BallsController* spawner = ballsController.Get()) spawner->ForgetBall(*this, why);
    rw::Destroy(&gameObject());
}

void BallController::ApplyDoor(TileController& tileController) {
    const int k = tileController.index;
    if (std::find(_indexDoors.begin(), _indexDoors.end(), k) != _indexDoors.end()) return;
    if (!tileController.tile || !tileController.tile->currentDoor) return;
    // The cell is recorded before the door acts, so a ball gets one try per cell, even when the
    // door turns out to be used up.
    _indexDoors.push_back(k);

    const Door& door = *tileController.tile->currentDoor;
    switch (door.type) {
        case DoorType::SUBSTRACTION: {
            DoorController* doorController =
                tileController.gameObject().GetComponentInChildren<DoorController>();
            // A door used up earlier in this frame is still there until the frame ends: it takes no more.
            if (!doorController || doorController->gameObject().IsDestroying() ||
                !doorController->GetDoor() || doorController->GetDoor()->value <= 0)
                return;
            // Each ball lowers the door by one and is spent on it: a door at 5 takes five balls,
            // and the sixth passes through.
            doorController->SetValue(doorController->GetDoor()->value - 1);
            SoundsHelper::PlaySound(SoundsHelper::Sound::DOOR, EffectPitch::Door(door.type));
            Leave(BallExit::DOOR);
            return;
        }
        case DoorType::MULTIPLICATION: {
            BallsController* spawner = ballsController.Get();
            if (!spawner) return;
            // This ball stays and counts as one of the result: a door of 3 asks for 2 more. They
            // are given cell k as already passed, or each would multiply again at the same door.
            spawner->GenerateBallsDelay(door.value - 1, transform().position(), k, nullptr);
            SoundsHelper::PlaySound(SoundsHelper::Sound::DOOR, EffectPitch::Door(door.type));
            return;
        }
        case DoorType::ADDITION:
        case DoorType::DIVISION:
            return;
    }
}

/*
 * Passes a ball that enters the door's trigger on to that ball's ApplyDoor, with the tile found
 * among the parents; untagged objects and taken balls are ignored.
 */
#include "balls/DoorCheckerController.h"

#include "balls/BallController.h"
#include "board/TileController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

void DoorCheckerController::OnTriggerEnter2D(rw::Collider2D& other) {
    if (!other.gameObject().CompareTag("Ball")) return;
    BallController* ball = other.gameObject().GetComponent<BallController>();
    if (!ball || ball->isRemoving) return;
    TileController* tile = gameObject().GetComponentInParent<TileController>();
    if (!tile) return;
    ball->ApplyDoor(*tile);
}

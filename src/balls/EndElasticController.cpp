/*
 * Counts a lock label down as balls touch the rope, and tears the rope when the count runs out.
 * The remaining count is kept in the label's text, so a touch parses it, subtracts one and writes
 * it back through SetCountValue. Start looks up the rope, its solver, the lock's container and the
 * board. _isCut makes the tear happen once and stops Update from moving the lock.
 */
#include "balls/EndElasticController.h"

#include <string>

#include "balls/BallController.h"
#include "balls/CountLabel.h"
#include "board/BoardController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "game/Constants.h"
#include "services/sound/SoundsHelper.h"

void EndElasticController::Start() {
    FindParts();
    _boardController = scene().FindObjectOfType<BoardController>();
}

void EndElasticController::Update() {
    rw::Transform* lock = _lockTextContainer.Get();
    const rw::Rope* rope = _rope.Get();
    if (_isCut || !lock || !rope || !rope->isBuilt()) return;
    const rw::Vec2 middle = rope->SegmentPose(rope->segmentCount / 2).position;
    lock->SetPosition(rw::Vec3(middle.x, middle.y - LOCK_BELOW_ROPE, lock->position().z));
}

void EndElasticController::FindParts() {
    _rope = gameObject().GetComponentInChildren<rw::Rope>(true);
    _ropeSolver = _rope ? _rope->solver() : nullptr;
    // A rope without a solver of its own uses one found up the hierarchy.
    if (!_ropeSolver) _ropeSolver = gameObject().GetComponentInParent<rw::RopeSolver>();
    if (rw::WorldText* label = countValue.Get()) _lockTextContainer = label->transform().parent();
}

void EndElasticController::OnTriggerEnter2D(rw::Collider2D& other) {
    if (!other.gameObject().CompareTag("Ball")) return;
    BallController* ball = other.gameObject().GetComponent<BallController>();
    if (!ball || ball->isRemoving || !IsNewBall(*ball)) return;
    // Marked before counting, so a ball that bounces back onto the rope is not counted twice.
    ball->isTouchElasticEnd = true;
    // After the tear the label reads 0, so a late ball passes -1, which SetCountValue drops at its
    // _isCut check.
    SetCountValue(GetCountValue() - 1);
    if (BoardController* board = _boardController.Get()) {
        const float d = Constants::IS_PROMOTIONAL_VIDEO ? CAMERA_BELOW_ROPE_VIDEO : CAMERA_BELOW_ROPE;
        board->MoveCamera(transform().position().y - d, 1.0f, nullptr);
    }
}

bool EndElasticController::IsNewBall(const BallController& newBall) const {
    return !newBall.isTouchElasticEnd;
}

int EndElasticController::GetCountValue() const {
    const rw::WorldText* label = countValue.Get();
    return label ? ParseCountLabel(label->text) : 0;
}

void EndElasticController::SetCountValue(int newVal) {
    rw::WorldText* label = countValue.Get();
    if (newVal > 0) {
        if (label) label->text = std::to_string(newVal);
        return;
    }
    if (_isCut) return;
    _isCut = true;
    SoundsHelper::PlaySound(SoundsHelper::Sound::POP, 1.0f);
    // A tear before the scene started (a required count of 0) still finds the rope.
    if (!_rope) FindParts();
    if (rw::Transform* container = _lockTextContainer.Get()) rw::Destroy(&container->gameObject());
    if (rw::RopeSolver* solver = _ropeSolver.Get()) solver->damping = TORN_DAMPING;
    if (rw::Rope* rope = _rope.Get()) {
        // The index is halved as an integer: 9 elements tear at 4.
        const int m = static_cast<int>(rope->elements().size());
        rope->Tear(m / 2);
        rope->RebuildConstraints();
    }
    if (label) label->text = "0";
}

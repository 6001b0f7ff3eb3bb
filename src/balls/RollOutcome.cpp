/*
 * Each rule tests the counts first and asks about speed last, so `moving` runs only when the
 * counts leave the matter open.
 */
#include "balls/RollOutcome.h"

#include "balls/BallsController.h"

RollOutcome DecideRollOutcome(const RollView& v) {
    // An empty `moving` reads as nothing moving; calling an empty std::function would throw.
    auto moving = [&](float t) { return v.moving && v.moving(t); };
    if (v.hasEndGlass) {
        if (v.glassCount >= 1 && v.ballEntries == 0) return RollOutcome::NEXT_STEP;
        if (v.glassCount >= 1 && !moving(BallsController::STOP_SPEED)) return RollOutcome::NEXT_STEP;
        if (v.glassCount <= 0 && v.ballEntries == 0) return RollOutcome::LOSE;
        if (v.glassCount <= 0 && !moving(BallsController::STOP_SPEED)) return RollOutcome::LOSE;
    } else if (v.hasCollector) {
        if (v.collected < v.required && !v.countsPending && !moving(BallsController::LAST_BOARD_LOSS_SPEED))
            return RollOutcome::LOSE;
    }
    if (v.hasCollector && v.collected >= v.required && !moving(BallsController::STOP_SPEED))
        return RollOutcome::WIN;
    return RollOutcome::NONE;
}

#include "autoplay/LevelTally.h"

#include "balls/BallsController.h"
#include "balls/EndLevelController.h"
#include "balls/StarsController.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

LevelTally ReadLevelTally() {
    LevelTally tally;
    const rw::Scene* scene = rw::SceneManager::GetActiveScene();
    if (!scene) return tally;
    if (const EndLevelController* end = scene->FindObjectOfType<EndLevelController>()) {
        tally.collected = end->countCurrentBalls;
        tally.required = end->countBallsRequired;
        if (const StarsController* stars = end->starsController.Get()) tally.stars = stars->GetCountStars();
    }
    if (const BallsController* balls = scene->FindObjectOfType<BallsController>())
        tally.lost = balls->GetLostBallCount();
    return tally;
}

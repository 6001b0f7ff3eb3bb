#include "autoplay/LevelTally.h"

#include "balls/BallsController.h"
#include "balls/EndLevelController.h"
#include "balls/StarsController.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace {

// The scene's collector and spawner, kept once found: searching a scene full of balls at every read (a
// player reads every frame) would cost as much as some of the frame's own work.
struct Found {
    const rw::Scene* scene = nullptr;
    rw::Ref<EndLevelController> end;
    rw::Ref<BallsController> balls;
};

}  // namespace

LevelTally ReadLevelTally() {
    LevelTally tally;
    const rw::Scene* scene = rw::SceneManager::GetActiveScene();
    if (!scene) return tally;
    static Found found;
    if (found.scene != scene) found = Found{scene, nullptr, nullptr};
    if (!found.end) found.end = rw::Ref<EndLevelController>(scene->FindObjectOfType<EndLevelController>());
    if (!found.balls) found.balls = rw::Ref<BallsController>(scene->FindObjectOfType<BallsController>());
    if (const EndLevelController* end = found.end.Get()) {
        tally.collected = end->countCurrentBalls;
        tally.required = end->countBallsRequired;
        if (const StarsController* stars = end->starsController.Get()) tally.stars = stars->GetCountStars();
    }
    if (const BallsController* balls = found.balls.Get()) tally.lost = balls->GetLostBallCount();
    return tally;
}

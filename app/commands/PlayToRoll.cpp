/*
 * Steps the running application one sixtieth of a second at a time while an autoplayer works the
 * scripted pointer, and stops at the first frame on which the balls pour as asked.
 */
#include "app/commands/PlayToRoll.h"

#include "autoplay/AutoPlayer.h"
#include "autoplay/LevelPlan.h"
#include "autoplay/LevelSceneProbe.h"
#include "board/BoardController.h"
#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/ScriptedInput.h"
#include "game/DataState.h"
#include "levels/LevelHandlers.h"

bool PlayToRoll(rw::Application& app, rw::ScriptedInput& input, bool lastBoard) {
    LevelSceneProbe probe;
    AutoPlayer player(input, probe, PlanLevel(LevelHandlers::GetDataLevel()));
    rw::Scene* scene = rw::SceneManager::GetActiveScene();
    const auto* board = scene ? scene->FindObjectOfType<BoardController>() : nullptr;
    const int last = board ? static_cast<int>(board->tilesParents().size()) - 1 : 0;
    for (int frame = 0; frame < 120 * 60; ++frame) {
        // The state is tested before the tick, so a level that is already rolling returns at once.
        // Without a board, `lastBoard` has no effect.
        if (DataState::GameState == GameState::IS_ROLLING &&
            (!lastBoard || !board || board->GetCurrentStep() == last))
            return true;
        if (player.Finished()) return false;
        player.Tick();
        app.Tick(1.0f / 60.0f);
    }
    return false;
}

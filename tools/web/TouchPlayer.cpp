/*
 * Turns the autoplayer's scripted pointer into touch events queued for the page, and publishes the
 * play's progress beside them. After each frame the player may extend the script, one pointer
 * state is polled from it, and the difference from the previous state decides which touches are
 * queued. The page state goes out last, so it already reflects that frame's decision.
 */
#include "tools/web/TouchPlayer.h"

#include <emscripten.h>

#include "autoplay/LevelPlan.h"
#include "autoplay/LevelTally.h"
#include "engine/core/GameObject.h"
#include "game/DataState.h"
#include "levels/LevelHandlers.h"
#include "menus/WinMenuManager.h"

namespace {

// Read from the store twice a second at most: a read every frame would cost the frame its time.
int32_t SavedLevel() {
    static int32_t level = 0;
    static int frames = 0;
    // The first call reads at once; the next 30 return the cached level and the one after reads
    // again, so a newly saved level can show up late.
    if (frames-- <= 0) {
        level = LevelHandlers::SavedLevel();
        frames = 30;
    }
    return level;
}

bool WinScreenWaitsForTap() {
    const WinMenuManager* win = WinMenuManager::Instance.Get();
    const rw::Text* prompt = win ? win->TapToContinue.Get() : nullptr;
    return DataState::IsWinMenu() && prompt && prompt->enabled && prompt->gameObject().activeInHierarchy();
}

void Touch(const char* type, rw::Vec2 at) {
    EM_ASM(
        {
            (Module.rollwayTouches = Module.rollwayTouches || [])
                .push({type : UTF8ToString($0), x : $1, y : $2});
        },
        type, at.x, at.y);
}

}  // namespace

void PublishPageState() {
    EM_ASM(
        {
            var state = Module.rollwayPlayer = Module.rollwayPlayer || {};
            state.savedLevel = $0;
            state.winWaitsForTap = !!$1;
        },
        SavedLevel(), WinScreenWaitsForTap() ? 1 : 0);
}

TouchPlayer::TouchPlayer(std::unique_ptr<LevelProbe> probe) : _probe(std::move(probe)) {
    // The player works on the script and the probe, so both are declared before it and outlive it.
    // The plan is made once, for the level saved at this moment.
    _player =
        std::make_unique<AutoPlayer>(_script, *_probe, PlanLevel(LevelHandlers::GetDataLevel(SavedLevel())));
}

void TouchPlayer::AfterFrame() {
    if (!_player->Finished()) _player->Tick();
    const rw::PointerState next = _script.Poll(_pointer);
    if (next.pressedThisFrame) Touch("start", next.position);
    // A finger held still queues nothing, and a press is not also reported as a move. A press and
    // release in one polled state would give "start" and then "end".
    if (next.down && !next.pressedThisFrame && next.position != _pointer.position)
        Touch("move", next.position);
    if (next.releasedThisFrame) Touch("end", next.position);
    _pointer = next;
    Publish();
}

void TouchPlayer::Publish() {
    // Has to come first: it creates Module.rollwayPlayer, which the blocks below use without
    // checking.
    PublishPageState();
    const LevelTally tally = ReadLevelTally();
    EM_ASM(
        {
            var state = Module.rollwayPlayer;
            state.collected = $0;
            state.required = $1;
            state.lost = $2;
            state.stars = $3;
        },
        tally.collected, tally.required, tally.lost, tally.stars);
    EM_ASM(
        {
            var state = Module.rollwayPlayer;
            var phase = UTF8ToString($0);
            // Each phase with the number of the frame it began in (this frame is counted after this call).
            if (state.phase != phase)
                (state.history = state.history || [])
                    .push({phase : phase, frame : window.rollwayStats ? rollwayStats.frames : 0});
            state.phase = phase;
            state.failure = UTF8ToString($1);
            state.swipes = $2;
        },
        AutoPlayer::PhaseName(_player->phase()), _player->failure().c_str(), _player->swipes());
}

/*
 * Runs one level in a headless game, with the hand as its player and two observers beside it. Each
 * pass of the loop queues an event if the last gesture is played out, ticks the application once,
 * then reads the scene: the transition check is given state changes with their possible causes,
 * the stuck watch a view of the frame. The same view decides whether the run may end once its
 * events are spent. The observers' findings and the hand's counts go into the result.
 */
#include "autoplay/MonkeyRun.h"

#include <chrono>
#include <memory>

#include "autoplay/LevelRun.h"
#include "autoplay/LevelSceneProbe.h"
#include "autoplay/LevelTally.h"
#include "autoplay/MonkeyGuide.h"
#include "autoplay/MonkeyTransitionCheck.h"
#include "board/BoardController.h"
#include "board/SlideRule.h"
#include "engine/app/Application.h"
#include "engine/core/EngineContext.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "game/Constants.h"
#include "game/DataState.h"
#include "game/GameManager.h"
#include "game/SceneNames.h"
#include "services/storage/PreferenceService.h"

namespace {

// At 60 frames a second this is a look every quarter of a second.
constexpr int SLIDE_LOOK_FRAMES = 15;

// Physics time: stalled frames count as the steps the frame loop gives them.
double Clock() {
    return rw::Time::fixedTime;
}

// Whether some tile of the step being played can be pressed and slid now.
bool SlidePossible(const LevelProbe& probe) {
    // The manager or its board can be missing, as between scenes; then no slide is possible.
    const GameManager* manager = GameManager::Instance.Get();
    const BoardController* board = manager ? manager->boardController.Get() : nullptr;
    if (!board) return false;
    if (probe.IsSlideRunning()) return true;  // the board is taking one
    const BoardGrid& grid = board->grid();
    const int32_t cells = static_cast<int32_t>(grid.GetCurrentTiles().size());
    for (int32_t index = 0; index < cells; ++index) {
        for (DirectionType direction :
             {DirectionType::UP, DirectionType::DOWN, DirectionType::LEFT, DirectionType::RIGHT}) {
            if (CanSlide(grid, index, direction) && probe.TilePressPoint(index)) return true;
        }
    }
    return false;
}

// The game waits on the player: a run may stop here.
bool WaitsOnThePlayer(const MonkeyFrameView& view) {
    if (!view.inLevel) return false;
    switch (view.state) {
        case GameState::IN_GAME:
            // Before the start any tap can move the game on; afterwards a player needs a tile that
            // slides.
            return !view.levelStarted || view.slidePossible;
        case GameState::END_GAME_WIN:
        case GameState::END_GAME_LOOSE:
            return true;
        default:
            return false;
    }
}

}  // namespace

MonkeyRunResult RunMonkey(int32_t level, uint32_t seed, const MonkeyRunOptions& options, MonkeyGuide* guide) {
    const auto begin = std::chrono::steady_clock::now();
    MonkeyRunResult result;
    result.level = level;
    result.seed = seed;

    Brenmoor::Storage::PreferenceService::Set<int32_t>(Constants::CURRENT_LEVEL_KEY, level);
    ResetHeadlessGame(seed);
    {
        rw::Application app(rw::EngineContext::Current());
        rw::ScriptedInput& input = LoadFirstSceneScripted(app);

        LevelSceneProbe probe;
        // The hand's own stream, apart from the game's generator, so the game's draws stay its own.
        MonkeyHand hand(input, probe, guide,
                        (static_cast<uint64_t>(seed) << 32) ^ static_cast<uint32_t>(level),
                        options.guidedShare);
        MonkeyTransitionCheck check(DataState::GameState);
        MonkeyStuckWatch watch(options.limits);
        int loads = rw::SceneManager::loadCount();
        int lastStep = -1;
        MonkeyFrameView view;
        while (true) {
            if (input.Done()) {
                if (result.events < options.events) {
                    // An event that could not be queued is not counted, but the frame is still
                    // played, so a scene can come up meanwhile.
                    if (hand.Next()) ++result.events;
                } else if (WaitsOnThePlayer(view)) {
                    break;
                }
            }
            app.Tick(hand.FrameSeconds(options.frameSeconds));
            ++result.frames;

            const int nowLoads = rw::SceneManager::loadCount();
            const bool newScene = nowLoads != loads;
            loads = nowLoads;
            const GameManager* manager = GameManager::Instance.Get();
            const BoardController* board = manager ? manager->boardController.Get() : nullptr;
            const int step = board ? board->GetCurrentStep() : -1;
            // A step number carried over from another scene says nothing about progress, so a rise
            // counts only within one scene: 0 to 1 is an advance, but not when a load came
            // between.
            const bool stepAdvanced = !newScene && step > lastStep;
            lastStep = step;
            // Copied before AfterFrame() is called, so the tallies further down still compare with
            // the state before this frame.
            const GameState before = check.state();
            const GameState now = DataState::GameState;
            if (now != before) {
                // Why the state may have moved, read only when it did.
                StateChangeContext context;
                context.loadingSceneStarted =
                    newScene && rw::SceneManager::ActiveSceneName() == SceneNames::LOADING;
                context.sceneLoadPending = rw::SceneManager::HasPendingLoad();
                context.stepAdvanced = stepAdvanced;
                context.trackComplete = board && board->PathIsGood();
                const LevelTally tally = ReadLevelTally();
                // Without a collector the tally reads 0 of 0, which would pass for full if
                // `required` were not tested.
                context.collectorFull = tally.required > 0 && tally.collected >= tally.required;
                check.AfterFrame(now, context, rw::Time::time);
            }
            if (before != now) {
                // Each comparison adds 0 or 1. Only the states at the ends of frames are compared,
                // so one entered and left within a single Tick() is not counted.
                result.rolls += now == GameState::IS_ROLLING;
                result.nextSteps += before == GameState::IS_ROLLING && now == GameState::IN_GAME;
                result.wins += now == GameState::END_GAME_WIN;
                result.losses += now == GameState::END_GAME_LOOSE;
            }

            view.clock = Clock();
            view.state = now;
            view.inLevel = manager && probe.InLevel();
            if (newScene && view.inLevel) ++result.levelScenes;
            view.levelStarted = manager && manager->GameStarted();
            // Looked at a few times a second: the limits are many seconds long.
            const bool playing = view.inLevel && now == GameState::IN_GAME && view.levelStarted;
            if (!playing) {
                view.slidePossible = false;
            } else if (newScene || result.frames % SLIDE_LOOK_FRAMES == 0) {
                // Between looks the last answer stands, so it can be up to 14 frames old; a new
                // scene is looked at straight away.
                view.slidePossible = SlidePossible(probe);
            }
            watch.AfterFrame(view);
            // Being stuck ends the run even when events are left.
            if (watch.stuck()) break;
        }
        result.violations = check.violations();
        result.violationNotes = check.notes();
        result.stuck = watch.stuck();
        result.stuckWhy = watch.why();
        result.hand = hand.counts();
        result.gameSeconds = rw::Time::time;
    }
    rw::SceneManager::UnloadAll();
    // Wall time includes the reset at the start and the unloading just done, while gameSeconds is
    // the game's own clock.
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return result;
}

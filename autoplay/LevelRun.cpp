/*
 * Plays one level without a window, from choosing the slides to reading the score. The plan is
 * made first, then the game state is reset, and an application is driven frame by frame while the
 * player feeds its scripted pointer. The result is filled in along the way: expectations from the
 * plan or the hints, times from the engine clock, and ball counts from the tally.
 */
#include "autoplay/LevelRun.h"

#include <chrono>
#include <memory>

#include "autoplay/HintSlides.h"
#include "autoplay/LevelPlan.h"
#include "autoplay/LevelSceneProbe.h"
#include "autoplay/LevelTally.h"
#include "engine/app/Application.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "game/Constants.h"
#include "game/DataState.h"
#include "game/GameSetup.h"
#include "levels/LevelHandlers.h"
#include "services/storage/PreferenceService.h"

using Brenmoor::Storage::PreferenceService;

const char* ResultName(const LevelRunResult& result) {
    switch (result.phase) {
        case AutoPlayer::Phase::WON:
            return "won";
        case AutoPlayer::Phase::LOST:
            return "lost";
        // Any phase other than won or lost counts as stuck, including one still in progress.
        default:
            return "stuck";
    }
}

void ResetHeadlessGame(uint32_t seed) {
    rw::SceneManager::UnloadAll();
    rw::Time::Reset();
    DataState::Reset();
    rw::Random::Seed(seed);
}

rw::ScriptedInput& LoadFirstSceneScripted(rw::Application& app) {
    auto owned = std::make_unique<rw::ScriptedInput>();
    // Taken before the move, since `owned` is null once the application has the input.
    rw::ScriptedInput& input = *owned;
    app.SetInputSource(std::move(owned));
    rw::SceneManager::LoadScene(FirstSceneName());
    return input;
}

LevelRunResult RunLevel(int32_t level, const LevelRunOptions& options) {
    const auto begin = std::chrono::steady_clock::now();
    LevelRunResult result;
    result.level = level;
    result.entry = LevelHandlers::GetCatalogueIndex(level);

    PreferenceService::Set<int32_t>(Constants::CURRENT_LEVEL_KEY, level);
    LevelPlan plan = options.hints ? HintPlan(LevelHandlers::GetDataLevel(level))
                                   : PlanLevel(LevelHandlers::GetDataLevel(level));
    result.expectedStars = plan.expectedStars;
    result.expectedBalls = plan.expectedBalls;
    // Covers planning only; with hints nothing is solved here, so it stays small.
    result.solveSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

    ResetHeadlessGame(options.seed);
    {
        rw::Application app(rw::EngineContext::Current());
        app.SetPhysicsAhead(options.physicsAhead);
        rw::ScriptedInput& input = LoadFirstSceneScripted(app);

        LevelSceneProbe probe;
        AutoPlayer player(input, probe, std::move(plan), options.player);
        HintSlides hints(options.scramble, options.seed);
        if (options.hints) player.SetSlideSource(hints.Source());
        double levelStart = -1, levelStartFrames = 0;
        while (!player.Finished()) {
            // Frames, not game time, so that a game paused or slowed down cannot run on for ever.
            if (rw::Time::unscaledTime > options.limitSeconds) break;
            // The player moves the pointer before the application's frame, so that same frame can
            // read the input.
            player.Tick();
            app.Tick(options.frameSeconds);
            if (options.afterFrame) options.afterFrame();
            // Taken once, on the first frame that has a board, so time in the loading scene is not
            // counted; -1 means no level has come up yet.
            if (levelStart < 0 && probe.InLevel()) {
                levelStart = rw::Time::time;
                levelStartFrames = rw::Time::unscaledTime;
            }
        }
        result.phase = player.phase();
        result.failure = player.failure();
        // A result reached on the last allowed frame still counts, because the loop asks
        // Finished() before it checks the limit. On a timeout the phase becomes STUCK, and the
        // text keeps the phase the player was in.
        if (!player.Finished()) {
            result.phase = AutoPlayer::Phase::STUCK;
            result.failure = "no result after " + std::to_string(static_cast<int>(options.limitSeconds)) +
                             " s (" + AutoPlayer::PhaseName(player.phase()) + ")";
        }
        if (options.atResult) options.atResult();
        result.swipes = player.swipes();
        if (options.hints) {
            result.hints = hints.hintsAsked();
            // The hint plan carries no expectations, so the zeros copied from it earlier are
            // replaced here.
            result.expectedBalls = hints.expectedBalls();
            result.expectedStars = hints.expectedStars();
        }
        result.simSeconds = levelStart < 0 ? 0 : rw::Time::time - levelStart;
        result.playSeconds = levelStart < 0 ? 0 : rw::Time::unscaledTime - levelStartFrames;

        // Read before the extra frames below, so the counts are those at the result.
        const LevelTally tally = ReadLevelTally();
        result.collected = tally.collected;
        result.required = tally.required;
        result.lost = tally.lost;
        if (result.won()) result.stars = tally.stars;

        // With the default of 0 the loop runs no frame.
        const double until = rw::Time::unscaledTime + options.afterResultSeconds;
        while (rw::Time::unscaledTime < until) {
            app.Tick(options.frameSeconds);
            if (options.afterFrame) options.afterFrame();
        }
    }
    // Measured after the block has closed, so tearing down the application is included.
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return result;
}

#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "autoplay/AutoPlayer.h"

namespace rw {
class Application;
class ScriptedInput;
}  // namespace rw

// One headless autoplay of a saved level with real physics, from the loading scene to the result.
struct LevelRunOptions {
    uint32_t seed = 1;
    float frameSeconds = 1.0f / 60.0f;
    // A level not ended after this many seconds of frames is stuck; the run stops there.
    double limitSeconds = 1200.0;
    AutoPlayerOptions player;
    // Physics ahead of the frame, on its own thread (Application::SetPhysicsAhead).
    bool physicsAhead = false;
    // Instead of the solver's plan, slides asked of the game's hint one at a time, each step after
    // `scramble` random slides that leave its track open.
    bool hints = false;
    int scramble = 0;
    // Called once the play has ended, while its level scene is still up (soak checks count what it holds).
    std::function<void()> atResult;
    // Frames go on this long after the result, untouched, while the result screen plays its animation
    // (and its sounds, for a recording).
    double afterResultSeconds = 0;
    // Called after every frame of the play and of the time after it.
    std::function<void()> afterFrame;
};

struct LevelRunResult {
    int32_t level = 0;  // the saved level number played
    int entry = 0;      // its catalogue entry
    AutoPlayer::Phase phase = AutoPlayer::Phase::STUCK;
    std::string failure;  // why it is stuck
    int stars = 0;
    int32_t collected = 0;  // balls the collector counted
    int32_t required = 0;
    int32_t lost = 0;  // balls that fell off the track
    int expectedStars = 0;
    int32_t expectedBalls = 0;  // what the door arithmetic along the plan's tracks gives
    double simSeconds = 0;      // game time from the level scene's start to the result
    double playSeconds = 0;     // what a player waits for it: frame time, a sped-up roll counting less
    double wallSeconds = 0;     // real time of the play, the solver's plan included
    double solveSeconds = 0;    // of which the solver's plan
    int swipes = 0;
    int hints = -1;  // hints asked, when the play asked for them

    bool won() const { return phase == AutoPlayer::Phase::WON; }
    bool ended() const { return phase == AutoPlayer::Phase::WON || phase == AutoPlayer::Phase::LOST; }
};

// Plays saved level `level` in the current engine context, on the device services and content installed
// there: writes it as the saved level, seeds the random generator, loads the loading scene and lets the
// autoplayer play until the result, through a scripted pointer. The context's clock and scenes and the
// game state start afresh.
LevelRunResult RunLevel(int32_t level, const LevelRunOptions& options = {});

// Before a headless play in the current engine context, which keeps its content and store: its clock,
// scenes and the game state start afresh and the random generator is seeded. Done before the play's
// Application is made.
void ResetHeadlessGame(uint32_t seed);

// Gives `app` a scripted pointer (it owns it; the reference stays valid while it lives) and loads the
// game's first scene.
rw::ScriptedInput& LoadFirstSceneScripted(rw::Application& app);

// "won", "lost" or "stuck".
const char* ResultName(const LevelRunResult& result);

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "autoplay/LevelPlan.h"
#include "autoplay/LevelProbe.h"
#include "engine/core/Math.h"
#include "engine/input/ScriptedInput.h"

// Timings of the autoplayer, in seconds of game time.
struct AutoPlayerOptions {
    bool startTap = true;      // tap once to start the level (the first press hides the main menu)
    float startWait = 1.1f;    // after that tap: the main menu's hide animation lasts 1 s
    int swipeFrames = 4;       // frames of pointer travel in one swipe
    float swipeLength = 2.5f;  // travel, in swipe thresholds (see Swipe)
    float readyLimit = 10.0f;  // longest wait for the next tile to press to be at rest
    float slideLimit = 2.0f;   // longest wait for one slide to land; then the swipe is tried again
    int swipeAttempts = 3;     // swipes of one slide before the player gives up
    float rollLimit = 600.0f;  // longest roll, from the track's completion to the step's result
    float winWait = 4.0f;      // longest wait from the win decision to the win screen (its delay is 2 s)
    // A quick player: each slide is made on the first frame the board takes it, while tiles, the camera
    // and the glass may still be moving (otherwise a tile and the camera hold still a frame first).
    bool eager = false;
    // Least wait from a step change to the first press on the new board (the camera glides meanwhile).
    float stepStartWait = 0.0f;
    // Hold a finger down while the balls roll (the game plays a held roll faster), away from the tiles.
    bool holdRoll = false;
};

// Plays a level through the scripted pointer, like a finger: for each step the plan's slides, each as a
// press on the tile, a drag past the swipe threshold and a release, waiting for each slide to land; then
// it waits for the roll and its result. A state machine: Tick() between two frames reads the scene the
// last frame left and queues the pointer events of the coming frames. Nothing blocks.
//
//     AutoPlayer player(input, probe, PlanLevel(level));
//     while (!player.Finished()) { player.Tick(); app.Tick(frame); }
class AutoPlayer {
  public:
    enum class Phase {
        WAITING_FOR_LEVEL,  // the level scene and the playing state
        STARTING,           // the start tap and the main menu going away
        WAITING_FOR_TILE,   // the next tile to press to be at rest
        SWIPING,            // the gesture is being played
        WAITING_FOR_SLIDE,  // the tile to land in its new cell
        ROLLING,            // the track is complete: the roll and its result
        WON,
        LOST,
        STUCK,  // the player could not go on, or the game did not end within a limit (see failure())
    };

    AutoPlayer(rw::ScriptedInput& input, const LevelProbe& probe, LevelPlan plan,
               AutoPlayerOptions options = {});

    // Where slides come from once a step's planned ones are done and its track is still open: asked
    // between frames, with the board at rest, for the next slide of the step being played; none ends the
    // play as stuck. Without a source the plan is all there is.
    using SlideSource = std::function<std::optional<Slide>(int32_t step)>;
    void SetSlideSource(SlideSource source) { _source = std::move(source); }

    void Tick();

    Phase phase() const { return _phase; }
    bool Finished() const { return _phase == Phase::WON || _phase == Phase::LOST || _phase == Phase::STUCK; }
    // Why the player is stuck; empty otherwise.
    const std::string& failure() const { return _failure; }
    // Swipes made so far, over all steps (a repeated swipe counts again).
    int swipes() const { return _swipes; }
    const LevelPlan& plan() const { return _plan; }

    static const char* PhaseName(Phase phase);

  private:
    void Enter(Phase phase);
    void Fail(std::string why);
    double Waited() const;  // game seconds in the current phase
    std::string SlideText() const;

    void WaitForLevel();
    void WaitForStart();
    void WaitForTile();
    void WaitForSlide();
    void WatchRoll();
    // The next slide of the step, or the roll when the plan's slides of this step are done.
    void NextSlide();
    void Swipe(rw::Vec2 at);

    rw::ScriptedInput& _input;
    const LevelProbe& _probe;
    LevelPlan _plan;
    AutoPlayerOptions _options;

    Phase _phase = Phase::WAITING_FOR_LEVEL;
    double _phaseStart = 0;
    std::string _failure;
    int32_t _step = 0;
    size_t _slide = 0;  // index in the step's slides
    int _attempts = 0;  // swipes of the current slide
    int _swipes = 0;
    std::optional<double> _winningSince;
    std::optional<rw::Vec2> _lastPoint;  // the press point seen at the previous tick, to see it hold still
    double _stepStart = 0;               // game time the current step began to be played
    bool _holding = false;               // the finger held down through a roll is down
    SlideSource _source;
};

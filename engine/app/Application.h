#pragma once

#include <memory>

#include "engine/app/PointerRouter.h"
#include "engine/input/InputSource.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/UiPointerRouter.h"

namespace rw {

class EngineContext;
class Scene;

// Where the last frame's time went, in milliseconds of the host's clock: the fixed steps (FixedUpdate,
// physics, triggers), everything else before drawing (input, routers, Update, tasks, tweens, destruction)
// and drawing. Hosts that report frame figures read it after Tick.
struct FramePhaseTimes {
    double fixedSteps = 0;
    double update = 0;
    double draw = 0;
    int steps = 0;  // fixed steps run in the frame
    // With physics ahead: the physics thread's time for the step finished in this frame, and how long
    // this frame waited for it (counted in fixedSteps too).
    double physicsThread = 0;
    double waited = 0;
};

// Owns the frame loop and the engine context it runs on. A host calls Tick once per frame: a desktop loop
// with the measured frame time, a headless runner with a fixed one, or a browser's animation frame. Nothing
// here waits without bound; the one wait is a frame's join with the physics step begun ahead for it
// (SetPhysicsAhead), measured in FramePhaseTimes::waited.
class Application {
  public:
    // With an engine context of its own, current while the application lives: what the program sets up
    // after making it (services, content, the first scene) lives and ends with it.
    Application();
    // On a context the caller keeps and that outlives it: a tool that plays one level after another on
    // the same content and store. Its active scene ends with the application.
    explicit Application(EngineContext& context);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    EngineContext& context() const { return *_context; }

    void SetInputSource(std::unique_ptr<InputSource> input);
    void SetRenderBackend(std::unique_ptr<RenderBackend> renderer);
    RenderBackend* renderBackend() const { return _renderer.get(); }

    // One frame of `frameSeconds` of real time.
    void Tick(float frameSeconds);
    // Headless run: `frames` frames of a fixed length.
    void RunFrames(int frames, float frameSeconds = 1.0f / 60.0f);
    // Headless run until `seconds` of game time have passed (at least one frame).
    void RunGameSeconds(double seconds, float frameSeconds = 1.0f / 60.0f);

    // Physics ahead: when the next frame is due a fixed step, its first one begins before this frame draws
    // (Start, FixedUpdate, the scene's poses into the physics world) and Box2D's part of it runs on the
    // physics world's thread while the frame draws and the host is idle; the next frame finishes it where
    // it would have run. The order of everything the game sees is the same as without; off unless a host
    // turns it on.
    void SetPhysicsAhead(bool on) { _physicsAhead = on; }

    // One frame of a scene outside the loop, through Tick's own stages: Start, one fixed step of `step`,
    // Update, due tasks, tweens and the end of frame (no input, no drawing, no time passes).
    static void RunSceneFrame(Scene& scene, float step);

    bool QuitRequested() const;
    const FramePhaseTimes& lastFrameTimes() const { return _lastFrameTimes; }

  private:
    // Stage 4's one step: FixedUpdate, the physics step, then its trigger enters.
    static void FixedStep(Scene& scene, float step);
    // Stages 6 and 7: Update, then due tasks and tweens.
    static void UpdateStages(Scene& scene, float deltaTime);
    int RunFixedSteps(Scene& scene, bool stepAhead);
    void BeginStepAhead(Scene& scene);

    std::unique_ptr<EngineContext> _ownContext;
    EngineContext* _context;
    std::unique_ptr<InputSource> _input;
    std::unique_ptr<RenderBackend> _renderer;
    PointerRouter _pointerRouter;
    UiPointerRouter _uiPointerRouter;
    PointerState _pointer;
    double _fixedAccumulator = 0;
    FramePhaseTimes _lastFrameTimes;
    bool _physicsAhead = false;
    // Of the step begun ahead: its length, and the time scale before its FixedUpdate ran, which the next
    // frame's time is scaled by as if that FixedUpdate came after it.
    float _aheadStep = 0;
    float _aheadTimeScale = 1;
    // A step was begun ahead at the end of the last frame, for this frame to finish: known here, not read
    // from the world, which a query between frames may have waited for already.
    bool _aheadBegun = false;
};

}  // namespace rw

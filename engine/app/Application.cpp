#include "engine/app/Application.h"

#include <chrono>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/core/Assert.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenRunner.h"

namespace rw {

Application::Application()
    : _ownContext(std::make_unique<EngineContext>()),
      _context(_ownContext.get()),
      _input(std::make_unique<NoInput>()) {}

Application::Application(EngineContext& context) : _context(&context), _input(std::make_unique<NoInput>()) {}

Application::~Application() {
    // The scene goes first, while the input source and renderer it may still reach are here.
    _context->scenes.pending.clear();
    _context->scenes.active.reset();
    _input.reset();
    _renderer.reset();
}

void Application::SetInputSource(std::unique_ptr<InputSource> input) {
    _input = input ? std::move(input) : std::make_unique<NoInput>();
}

void Application::SetRenderBackend(std::unique_ptr<RenderBackend> renderer) {
    _renderer = std::move(renderer);
}

bool Application::QuitRequested() const {
    return _input->QuitRequested();
}

namespace {

double MillisecondsSince(std::chrono::steady_clock::time_point& mark) {
    const auto now = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - mark).count();
    mark = now;
    return ms;
}

}  // namespace

// The whole frame, in order. Each stage finishes before the next begins.
void Application::Tick(float frameSeconds) {
    // The facades the frame's code calls read the current context: it must be this application's.
    RW_ASSERT(&EngineContext::Current() == _context);
    const bool stepAhead = std::exchange(_aheadBegun, false);
    Clock& clock = _context->time;
    clock.unscaledDeltaTime = frameSeconds;
    clock.deltaTime = frameSeconds * (stepAhead ? _aheadTimeScale : clock.timeScale);
    clock.unscaledTime += frameSeconds;
    clock.time += clock.deltaTime;
    ++clock.frameCount;
    // The sound output hears the frame's real time: an offline one mixes it now, starting with what the
    // last frame asked for.
    Audio::Output().Advance(frameSeconds);
    _lastFrameTimes = {};
    auto mark = std::chrono::steady_clock::now();

    // 1. Input: this frame's pointer.
    _pointer = _input->Poll(_pointer);
    Input::SetFrameState(_pointer);

    // 2. A scene switch asked for last frame: the old scene goes whole (a step begun ahead ends with it),
    //    the new one is built and awoken.
    const bool switched = SceneManager::ApplyPendingLoad();
    if (switched) _fixedAccumulator = 0;
    Scene* scene = SceneManager::GetActiveScene();
    if (!scene) return;

    // 3. Start, in creation order, for components that have not started.
    scene->StartComponents();

    // 4. Fixed steps: FixedUpdate, the physics step, then that step's trigger enters. A step begun ahead in
    //    the last frame is the first of them: its bodies write back and its enters are heard.
    const double beforeSteps = MillisecondsSince(mark);
    _lastFrameTimes.steps = RunFixedSteps(*scene, stepAhead && !switched);
    _lastFrameTimes.fixedSteps = MillisecondsSince(mark);

    // 5. Press and release on the collider under the pointer; a press and release on a button clicks it.
    _pointerRouter.Dispatch(*scene, _pointer);
    _uiPointerRouter.Dispatch(*scene, _pointer);

    // 6. Update, in creation order. 7. Timed tasks whose time has come, then tweens (their completions
    //    run here).
    UpdateStages(*scene, clock.deltaTime);

    // 8. End of frame: what was destroyed goes, with its bodies, tasks and tweens.
    scene->FlushDestroyed();

    _lastFrameTimes.update = beforeSteps + MillisecondsSince(mark);

    // 9. Physics ahead: the next frame's first fixed step begins, and Box2D works while this frame draws
    //    and the host is idle. Drawing reads only what the last step wrote back.
    if (_physicsAhead && !SceneManager::HasPendingLoad()) {
        BeginStepAhead(*scene);
        _lastFrameTimes.fixedSteps += MillisecondsSince(mark);
    }

    // 10. Draw.
    if (_renderer) _renderer->Draw(*scene);
    _lastFrameTimes.draw = MillisecondsSince(mark);
}

void Application::FixedStep(Scene& scene, float step) {
    scene.FixedUpdateComponents();
    PhysicsWorld& physics = PhysicsWorld::Of(scene);
    physics.Step(step);
    physics.DispatchTriggerEvents();
}

void Application::UpdateStages(Scene& scene, float deltaTime) {
    scene.UpdateComponents();
    scene.tasks().RunDue(Time::time);
    TweenRunner::Of(scene).Advance(deltaTime);
}

void Application::RunSceneFrame(Scene& scene, float step) {
    scene.StartComponents();
    FixedStep(scene, step);
    UpdateStages(scene, step);
    scene.FlushDestroyed();
}

int Application::RunFixedSteps(Scene& scene, bool stepAhead) {
    Clock& clock = _context->time;
    _fixedAccumulator += clock.deltaTime;
    // A step begun ahead was taken from the accumulator when it began, and its length holds for the frame.
    const float step = stepAhead ? _aheadStep : clock.fixedDeltaTime;
    int steps = 0;
    if (stepAhead) {
        ++steps;
        const Clock::StepScope inStep(clock, step);
        auto mark = std::chrono::steady_clock::now();
        PhysicsWorld::Of(scene).FinishStep();
        _lastFrameTimes.waited = MillisecondsSince(mark);
        _lastFrameTimes.physicsThread = PhysicsWorld::Of(scene).lastThreadMilliseconds();
        PhysicsWorld::Of(scene).DispatchTriggerEvents();
    }
    // A tiny tolerance keeps 0.02 s steps aligned with frames whose lengths do not add up exactly in binary.
    while (step > 0 && _fixedAccumulator + 1e-7 >= step && steps < clock.maxFixedStepsPerFrame) {
        _fixedAccumulator -= step;
        ++steps;
        const Clock::StepScope inStep(clock, step);
        clock.fixedTime += step;
        FixedStep(scene, step);
    }
    // After a long stall, drop the backlog instead of spiralling.
    if (steps == clock.maxFixedStepsPerFrame && _fixedAccumulator >= step) _fixedAccumulator = 0;
    return steps;
}

// Begins the next frame's first fixed step now if a frame as long as this one would be due it. The guess
// only moves the step earlier: a shorter frame leaves the accumulator behind, and the next ones catch up.
void Application::BeginStepAhead(Scene& scene) {
    Clock& clock = _context->time;
    const float step = clock.fixedDeltaTime;
    const double nextDelta = clock.unscaledDeltaTime * clock.timeScale;
    if (!(step > 0) || _fixedAccumulator + nextDelta + 1e-7 < step) return;
    _aheadStep = step;
    _aheadTimeScale = clock.timeScale;
    _fixedAccumulator -= step;
    const Clock::StepScope inStep(clock, step);
    clock.fixedTime += step;
    scene.StartComponents();
    scene.FixedUpdateComponents();
    PhysicsWorld& physics = PhysicsWorld::Of(scene);
    physics.BeginStep(step);
    _aheadBegun = physics.stepping();
}

void Application::RunFrames(int frames, float frameSeconds) {
    for (int i = 0; i < frames; ++i)
        Tick(frameSeconds);
}

void Application::RunGameSeconds(double seconds, float frameSeconds) {
    const Clock& clock = _context->time;
    const double end = clock.time + seconds;
    do {
        const double before = clock.time;
        Tick(frameSeconds);
        if (clock.time <= before) break;  // time does not advance (paused): one frame is all there is
    } while (clock.time < end - 1e-9);
}

}  // namespace rw

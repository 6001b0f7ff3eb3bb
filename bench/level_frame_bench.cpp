// A frame (update + physics, nothing drawn) of the real level scene at the busiest moment of a level's roll:
// the catalogue's heaviest levels played along the solver's best tracks, measured over the 60 frames with the
// most live balls. The game steps its physics without Box2D's continuous pass (the tunnel guard stands in);
// the second benchmark puts that pass back, to show what it would cost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "autoplay/LevelPlan.h"
#include "balls/BallController.h"
#include "balls/BallsController.h"
#include "board/BoardController.h"
#include "board/TileController.h"
#include "content/Content.h"
#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/device/MemoryKeyValueStore.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/Constants.h"
#include "game/DataState.h"
#include "game/SceneNames.h"
#include "levels/LevelHandlers.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWindow = 60;
constexpr int kLimitFrames = 60 * 240;

const char* Word(DirectionType d) {
    switch (d) {
        case DirectionType::UP:
            return "Up";
        case DirectionType::DOWN:
            return "Down";
        case DirectionType::LEFT:
            return "Left";
        default:
            return "Right";
    }
}

// One play of a saved level on a fresh engine (an application with an engine context of its own): the plan's
// slides are given to the tiles one after another (as the swipe detector would), then the frames run until
// the level ends. The same level and seed give the same play, frame for frame.
class LevelRoll {
  public:
    LevelRoll(int level, bool continuous) : _plan(PlanFor(level)) {
        rw::Random::Seed(7);
        DataState::Reset();
        rw::Screen::width = 540;
        rw::Screen::height = 960;
        RegisterContent();
        rw::Device::SetStore(std::make_unique<rw::MemoryKeyValueStore>());
        rw::Device::Store().SetInt(Constants::CURRENT_LEVEL_KEY, level);
        rw::SceneManager::LoadScene(SceneNames::MAIN_SCENE_LEVEL);
        _app.Tick(kFrame);
        _scene = rw::SceneManager::GetActiveScene();
        rw::PhysicsWorld::Of(*_scene).continuousPhysics = continuous;
        _board = _scene->FindObjectOfType<BoardController>();
        _balls = _scene->FindObjectOfType<BallsController>();
        DataState::GameState = GameState::IN_GAME;
    }
    bool Ended() const {
        return DataState::GameState == GameState::END_GAME_WIN ||
               DataState::GameState == GameState::END_GAME_LOOSE ||
               DataState::GameState == GameState::IS_WINNING || _frames >= kLimitFrames;
    }
    // One frame, after giving the next slide when the board waits for one.
    void Frame() {
        if (DataState::GameState == GameState::IN_GAME && !_board->IsSlideRunning()) NextSlide();
        _app.Tick(kFrame);
        ++_frames;
    }
    int Live() const {
        int n = 0;
        for (const auto& b : _balls->balls)
            n += static_cast<bool>(b);
        return n;
    }
    int frames() const { return _frames; }

  private:
    static LevelPlan PlanFor(int level) {
        rw::Device::SetStore(std::make_unique<rw::MemoryKeyValueStore>());
        return PlanLevel(LevelHandlers::GetDataLevel(level));
    }
    void NextSlide() {
        const int step = _board->GetCurrentStep();
        if (step != _step) {
            _step = step;
            _slide = 0;
        }
        const auto& slides = _plan.steps[static_cast<size_t>(step)];
        if (_slide >= slides.size()) return;
        const Slide s = slides[_slide];
        for (TileController* t :
             _board->tilesParents()[static_cast<size_t>(step)]->GetComponentsInChildren<TileController>()) {
            if (t->index == s.index) {
                t->OnSwipeDetected(Word(s.direction));
                ++_slide;
                return;
            }
        }
    }

    LevelPlan _plan;
    rw::Application _app;
    rw::Scene* _scene = nullptr;
    BoardController* _board = nullptr;
    BallsController* _balls = nullptr;
    int _frames = 0;
    int _step = -1;
    size_t _slide = 0;
};

// Plays the level once to find its busiest 60 frames, then again up to them, and times those frames.
void BM_BusiestFrames(benchmark::State& state, bool continuous) {
    const int level = static_cast<int>(state.range(0));
    std::vector<int> live;
    {
        LevelRoll scout(level, continuous);
        while (!scout.Ended()) {
            scout.Frame();
            live.push_back(scout.Live());
        }
    }
    size_t best = 0;
    long bestSum = -1, sum = 0;
    for (size_t i = 0; i < live.size(); ++i) {
        sum += live[i] - (i >= kWindow ? live[i - kWindow] : 0);
        if (i + 1 >= kWindow && sum > bestSum) {
            bestSum = sum;
            best = i + 1 - kWindow;
        }
    }
    LevelRoll roll(level, continuous);
    while (roll.frames() < static_cast<int>(best))
        roll.Frame();
    int most = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        roll.Frame();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        most = std::max(most, roll.Live());
    }
    state.counters["liveMean"] = static_cast<double>(bestSum) / kWindow;
    state.counters["liveMax"] = most;
}

void BM_LevelBusiestFrame(benchmark::State& state) {
    BM_BusiestFrames(state, false);
}
// The same with Box2D's continuous pass on: each impact it finds rescans every contact of the world, which
// in crowds pressed against walls costs several times the rest of the frame.
void BM_LevelBusiestFrameBox2DContinuous(benchmark::State& state) {
    BM_BusiestFrames(state, true);
}

// Levels 5, 6 and 12: the catalogue entries whose best tracks bring 500, 612 and 525 balls.
BENCHMARK(BM_LevelBusiestFrame)
    ->Arg(5)
    ->Arg(6)
    ->Arg(12)
    ->Iterations(kWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelBusiestFrameBox2DContinuous)
    ->Arg(5)
    ->Iterations(kWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

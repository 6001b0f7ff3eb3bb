/*
 * Runs a real level scene offscreen and keeps balls flowing through its solved first step. The
 * constructor sets up the process-wide state (scenes, time, random seed, DataState, device store),
 * plays the start tap and lays the solved tiles. After that each Tick tops up the balls before it
 * advances the app, and the counts are read afresh from the scene's BallsController. Constructor
 * and destructor both reset that shared state, so two of these objects must not be alive at the
 * same time.
 */
#include "autoplay/LevelBallStream.h"

#include <algorithm>
#include <cmath>

#include "autoplay/LevelPlan.h"
#include "autoplay/SlideBoard.h"
#include "balls/BallController.h"
#include "balls/BallsController.h"
#include "balls/EndLevelController.h"
#include "board/BoardController.h"
#include "content/Content.h"
#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/device/MemoryKeyValueStore.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/OffscreenBackend.h"
#include "game/Constants.h"
#include "game/DataState.h"
#include "game/SceneNames.h"
#include "levels/LevelHandlers.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The main menu's hide animation lasts a second.
constexpr int kStartFrames = 75;
// Balls are let in across the top of the entry cell, where the channel is 0.8 wide, one lane each side.
constexpr float kLaneX[] = {-0.2f, 0.2f};
constexpr float kAboveEntry = 0.6f;
// The lanes are 0.4 apart, less than this distance, so a ball also blocks the other lane's spot.
// Falling straight down, it frees its own lane after 0.5 and the other after 0.3, since 0.4 and
// 0.3 make a diagonal of 0.5.
constexpr float kSpawnClearance = 0.5f;
// Half the play field's width: a ball beyond it has gone through a side of the track.
constexpr float kFieldHalfWidth = 6.05f;

BallsController* Spawner() {
    rw::Scene* scene = rw::SceneManager::GetActiveScene();
    return scene ? scene->FindObjectOfType<BallsController>() : nullptr;
}

// The first step's tiles after the plan's slides: the track from the entry to the exit laid complete.
TileList SolvedFirstStep(const DataLevel& level) {
    const TileList& start = level.tilesSteps.front();
    const LevelPlan plan = PlanLevel(level);
    std::optional<SlideBoard> board = SlideBoard::FromTiles(start, level.countColumn);
    // With no board or no planned step, the level's own starting tiles are used as they are.
    if (!board || plan.steps.empty()) return start;
    SlideBoard::State state = board->initialState();
    // Each planned slide is matched against the slides possible from the current state. One that
    // matches none leaves the state as it was, and the next is tried from there.
    for (const Slide& wanted : plan.steps.front()) {
        board->ForEachSlide(state, [&](SlideBoard::State next, const Slide& slide) {
            if (slide == wanted) state = next;
        });
    }
    return board->ToTiles(state);
}

}  // namespace

LevelBallStream::LevelBallStream(const Options& options)
    : _options(options), _app(std::make_unique<rw::Application>()) {
    rw::SceneManager::Reset();
    RegisterContent();
    rw::Time::Reset();
    rw::Random::Seed(options.seed);
    DataState::Reset();
    auto store = std::make_unique<rw::MemoryKeyValueStore>();
    // The level number is stored before the scene loads, so it is already there when the scene
    // starts up.
    store->SetInt(Constants::CURRENT_LEVEL_KEY, options.level);
    rw::Device::SetStore(std::move(store));
    _offscreen = std::make_unique<rw::OffscreenBackend>(options.width, options.height);

    // Like a player: the level scene, a tap that sends the main menu away, then the track.
    auto input = std::make_unique<rw::ScriptedInput>();
    input->Wait(2).Tap(rw::Vec2(0.5f * options.width, 0.8f * options.height));
    _app->SetInputSource(std::move(input));
    rw::SceneManager::LoadScene(SceneNames::MAIN_SCENE_LEVEL);
    // 75 frames of 1/60 s make 1.25 s, which leaves a quarter of a second beyond the menu's
    // animation.
    for (int i = 0; i < kStartFrames; ++i)
        _app->Tick(kFrame);
    rw::Scene* scene = rw::SceneManager::GetActiveScene();
    BoardController* board = scene ? scene->FindObjectOfType<BoardController>() : nullptr;
    // Without a board the object still exists, but no tiles are laid and the entry point keeps its
    // initial value.
    if (!board) return;
    EndLevelController* end = scene->FindObjectOfType<EndLevelController>(true);
    // Raises the required count far above a usual pour, so the end zone does not fill up and end
    // the step.
    if (end && options.holdEndZone) end->SetCountBallsRequired(1000000);

    const DataLevel level = LevelHandlers::GetDataLevel();
    const TileList solved = SolvedFirstStep(level);
    for (size_t i = 0; i < solved.size(); ++i) {
        if (solved[i] && solved[i]->isStart) {
            const rw::Vec3 at = board->GetPositionByIndex(static_cast<int32_t>(i), 0);
            _entryX = at.x;
            _entryY = at.y + kAboveEntry;
        }
    }
    // All tiles are put in place first, then the display is refreshed once for step 0.
    for (size_t i = 0; i < solved.size(); ++i)
        board->SetCurrentTile(static_cast<int32_t>(i), solved[i]);
    board->RefreshDisplay(board->GetCurrentTiles(), 0, false);
}

// The application is destroyed first, while the scenes, the store and DataState it ran on are
// still in place.
LevelBallStream::~LevelBallStream() {
    _app.reset();
    rw::SceneManager::Reset();
    rw::Device::SetStore(nullptr);
    DataState::Reset();
}

// Adds at most one ball per lane, so two a call, and none once the target number is alive.
void LevelBallStream::Spawn() {
    BallsController* spawner = Spawner();
    if (!spawner || liveBalls() >= _options.balls) return;
    // Only the newest balls can still be near the entry.
    const size_t n = spawner->balls.size();
    // With 40 balls in the list, only those from index 24 on are checked. The size is read once,
    // before the lanes, so a ball just made in the left lane does not hold back the right one.
    const size_t from = n > 16 ? n - 16 : 0;
    for (float lane : kLaneX) {
        const rw::Vec2 spot(_entryX + lane, _entryY);
        bool clear = true;
        for (size_t i = from; i < n && clear; ++i) {
            const BallController* ball = spawner->balls[i].Get();
            const rw::Rigidbody2D* body = ball ? ball->rigidbody2D.Get() : nullptr;
            if (body && glm::length(body->position() - spot) < kSpawnClearance) clear = false;
        }
        if (clear) spawner->GenerateBalls(1, rw::Vec3(spot, 0.0f), -1, nullptr);
        // Checked again after each lane: with a target of 5 and 4 alive, the left lane fills the
        // last place and the right adds nothing.
        if (liveBalls() >= _options.balls) return;
    }
}

void LevelBallStream::Tick(float seconds) {
    // Spawning comes first, so new balls take part in the frame that follows.
    Spawn();
    _app->Tick(seconds);
}

void LevelBallStream::Draw() {
    if (rw::Scene* scene = rw::SceneManager::GetActiveScene()) _offscreen->Draw(*scene);
}

bool LevelBallStream::SavePng(const std::string& path) const {
    return _offscreen->SavePng(path);
}

// Entries whose reference no longer resolves stay out of the count, so this can be less than the
// list's size.
int LevelBallStream::liveBalls() const {
    const BallsController* spawner = Spawner();
    if (!spawner) return 0;
    return static_cast<int>(
        std::count_if(spawner->balls.begin(), spawner->balls.end(),
                      [](const rw::Ref<BallController>& b) { return b.Get() != nullptr; }));
}

// Adds the balls the spawner counts as lost to those now beyond either side, for example at x =
// 6.2 or -6.2. The second part is a snapshot: a ball that comes back inside is no longer counted.
int LevelBallStream::escapedBalls() const {
    const BallsController* spawner = Spawner();
    if (!spawner) return 0;
    int outside = 0;
    for (const rw::Ref<BallController>& ball : spawner->balls) {
        const BallController* b = ball.Get();
        const rw::Rigidbody2D* body = b ? b->rigidbody2D.Get() : nullptr;
        if (body && std::abs(body->position().x) > kFieldHalfWidth) ++outside;
    }
    return spawner->GetLostBallCount() + outside;
}

// Ticks until the target is alive or the frames run out, and returns false if it was not reached.
// At two balls a frame at best, 100 balls need at least 50 frames.
bool LevelBallStream::FillUp(int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (liveBalls() >= _options.balls) break;
        Tick();
    }
    return liveBalls() >= _options.balls;
}

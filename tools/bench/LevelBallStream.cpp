#include "tools/bench/LevelBallStream.h"

#include <algorithm>
#include <cmath>

#include "autoplay/LevelPlan.h"
#include "balls/BallController.h"
#include "balls/BallsController.h"
#include "balls/EndElasticController.h"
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
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/OffscreenBackend.h"
#include "game/Constants.h"
#include "game/DataState.h"
#include "game/SceneNames.h"
#include "levels/LevelHandlers.h"
#include "solve/SlideBoard.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The main menu's hide animation lasts a second.
constexpr int kStartFrames = 75;
// Balls are let in across the top of the entry cell, where the channel is 0.8 wide, one lane each side.
constexpr float kLaneX[] = {-0.2f, 0.2f};
constexpr float kAboveEntry = 0.6f;
constexpr float kSpawnClearance = 0.5f;
// Half the play field's width: a ball beyond it has gone through a side of the track.
constexpr float kFieldHalfWidth = 6.05f;
// The queue box: its inside half width, its floor's height over the entry, its walls' thickness, and the
// room each waiting ball takes (the mean ball of diameter 0.325 with the gaps of a loose pile).
constexpr float kQueueHalf = 5.4f;
constexpr float kQueueOverEntry = 1.2f;
constexpr float kQueueWall = 1.0f;
constexpr float kRoomPerBall = 0.12f;
// New and returning balls drop into the queue a row at a time, once the last row has fallen clear.
constexpr float kRowSpacing = 0.47f;
constexpr float kRowClear = 0.9f;
// The end zone's pile: the rope's span either side of its middle, how far it may sag, and how high the
// bin's walls rise over it.
constexpr float kPileHalf = 5.1f;
constexpr float kPileBelow = 3.5f;
constexpr float kPileAbove = 2.8f;

BallsController* Spawner() {
    rw::Scene* scene = rw::SceneManager::GetActiveScene();
    return scene ? scene->FindObjectOfType<BallsController>() : nullptr;
}

// The first step's tiles after the plan's slides: the track from the entry to the exit laid complete.
TileList SolvedFirstStep(const DataLevel& level) {
    const TileList& start = level.tilesSteps.front();
    const LevelPlan plan = PlanLevel(level);
    std::optional<SlideBoard> board = SlideBoard::FromTiles(start, level.countColumn);
    if (!board || plan.steps.empty()) return start;
    SlideBoard::State state = board->initialState();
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
    RegisterContent();
    rw::Random::Seed(options.seed);
    DataState::Reset();
    auto store = std::make_unique<rw::MemoryKeyValueStore>();
    store->SetInt(Constants::CURRENT_LEVEL_KEY, options.level);
    rw::Device::SetStore(std::move(store));
    _offscreen = std::make_unique<rw::OffscreenBackend>(options.width, options.height);

    // Like a player: the level scene, a tap that sends the main menu away, then the track.
    auto input = std::make_unique<rw::ScriptedInput>();
    input->Wait(2).Tap(rw::Vec2(0.5f * options.width, 0.8f * options.height));
    _app->SetInputSource(std::move(input));
    rw::SceneManager::LoadScene(SceneNames::MAIN_SCENE_LEVEL);
    for (int i = 0; i < kStartFrames; ++i)
        _app->Tick(kFrame);
    rw::Scene* scene = rw::SceneManager::GetActiveScene();
    BoardController* board = scene ? scene->FindObjectOfType<BoardController>() : nullptr;
    if (!board) return;
    EndLevelController* end = scene->FindObjectOfType<EndLevelController>(true);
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
    for (size_t i = 0; i < solved.size(); ++i)
        board->SetCurrentTile(static_cast<int32_t>(i), solved[i]);
    board->RefreshDisplay(board->GetCurrentTiles(), 0, false);
    if (const EndElasticController* elastic = scene->FindObjectOfType<EndElasticController>(true)) {
        const rw::Vec3 at = elastic->transform().position();
        _rope = rw::Vec2(at.x, at.y);
        _hasPile = true;
    }
    if (options.balls > 0) BuildQueueBox();
}

void LevelBallStream::BuildQueueBox() {
    rw::Scene* scene = rw::SceneManager::GetActiveScene();
    if (!scene) return;
    _queueFloor = _entryY + kQueueOverEntry;
    const float depth = kRoomPerBall * static_cast<float>(_options.balls) / (2.0f * kQueueHalf);
    _queueTop = _queueFloor + std::max(4.0f, depth + 3.0f);
    const float height = _queueTop - _queueFloor + kQueueWall;
    const float middle = 0.5f * (_queueFloor + _queueTop);
    auto wall = [&](rw::Vec2 center, rw::Vec2 size) {
        rw::GameObject* o = scene->CreateGameObject("QueueWall");
        o->transform().localPosition = rw::Vec3(center, 0.0f);
        auto* box = o->AddComponent<rw::BoxCollider2D>();
        box->size = size;
        box->friction = 0.05f;  // like the balls: the queue slides down as its bottom is taken
        box->restitution = 0.0f;
    };
    const float side = kQueueHalf + 0.5f * kQueueWall;
    wall(rw::Vec2(0.0f, _queueFloor - 0.5f * kQueueWall),
         rw::Vec2(2.0f * (kQueueHalf + kQueueWall), kQueueWall));
    wall(rw::Vec2(-side, middle), rw::Vec2(kQueueWall, height));
    wall(rw::Vec2(side, middle), rw::Vec2(kQueueWall, height));
}

LevelBallStream::~LevelBallStream() {
    _app.reset();
    DataState::Reset();
}

void LevelBallStream::DropIntoQueue(std::vector<BallController*>& recycle, int fresh) {
    BallsController* spawner = Spawner();
    if (!spawner) return;
    const int perRow = static_cast<int>(2.0f * (kQueueHalf - 0.25f) / kRowSpacing) + 1;
    const float y = _queueTop - 0.3f;
    ++_rows;
    for (int i = 0; i < perRow; ++i) {
        // Rows alternate their offset, so balls of one row fall between those of the last.
        const float x = -kQueueHalf + 0.25f +
                        kRowSpacing * (static_cast<float>(i) + 0.5f * static_cast<float>(_rows % 2));
        if (x > kQueueHalf - 0.25f) break;
        const rw::Vec3 at(x, y, 0.0f);
        if (!recycle.empty()) {
            BallController* ball = recycle.back();
            recycle.pop_back();
            rw::Rigidbody2D* body = ball->rigidbody2D.Get();
            body->transform().SetPosition(rw::Vec3(at.x, at.y, body->transform().position().z));
            body->SetVelocity(rw::Vec2(0.0f, -0.75f));
            body->SetAngularVelocity(0.0f);
            ++_recycled;
        } else if (fresh > 0) {
            spawner->GenerateBalls(1, at, -1, nullptr);
            --fresh;
        } else {
            break;
        }
    }
}

void LevelBallStream::Feed() {
    BallsController* spawner = Spawner();
    if (!spawner || _options.balls <= 0) return;
    struct Seen {
        BallController* ball;
        rw::Vec2 at;
    };
    std::vector<Seen> pile, queue;
    int live = 0;
    float queueHighest = _queueFloor;
    for (const rw::Ref<BallController>& ref : spawner->balls) {
        BallController* ball = ref.Get();
        const rw::Rigidbody2D* body = ball ? ball->rigidbody2D.Get() : nullptr;
        if (!body || ball->isRemoving) continue;
        ++live;
        const rw::Vec2 p = body->position();
        if (std::abs(p.x) < kQueueHalf + 0.1f && p.y > _queueFloor - 0.1f) {
            queue.push_back({ball, p});
            queueHighest = std::max(queueHighest, p.y);
        } else if (_hasPile && std::abs(p.x - _rope.x) < kPileHalf && p.y > _rope.y - kPileBelow &&
                   p.y < _rope.y + kPileAbove) {
            pile.push_back({ball, p});
        }
    }
    // The newest arrivals on the pile are the highest. Balls the doors made beyond the count go as they
    // land; beyond the pile's size, arrivals go back to the queue.
    std::sort(pile.begin(), pile.end(), [](const Seen& a, const Seen& b) { return a.at.y > b.at.y; });
    size_t taken = 0;
    for (; live > _options.balls && taken < pile.size(); ++taken, --live)
        pile[taken].ball->Leave(BallExit::DISCARDED);
    std::vector<BallController*> recycle;
    for (; pile.size() - taken > static_cast<size_t>(_options.endZonePile); ++taken)
        recycle.push_back(pile[taken].ball);
    _pile = static_cast<int>(pile.size() - taken);
    if (queueHighest < _queueTop - kRowClear) {
        DropIntoQueue(recycle, std::max(0, _options.balls - live));
    }
    // The lowest balls of the queue go to the entry lanes that have room.
    while (!_fed.empty() && _fed.size() > 16)
        _fed.pop_front();
    std::sort(queue.begin(), queue.end(), [](const Seen& a, const Seen& b) { return a.at.y < b.at.y; });
    size_t next = 0;
    for (float lane : kLaneX) {
        if (next >= queue.size()) break;
        const rw::Vec2 spot(_entryX + lane, _entryY);
        bool clear = true;
        for (const rw::Ref<BallController>& ref : _fed) {
            const BallController* ball = ref.Get();
            const rw::Rigidbody2D* body = ball ? ball->rigidbody2D.Get() : nullptr;
            if (body && glm::length(body->position() - spot) < kSpawnClearance) clear = false;
        }
        if (!clear) continue;
        BallController* ball = queue[next++].ball;
        rw::Rigidbody2D* body = ball->rigidbody2D.Get();
        body->transform().SetPosition(rw::Vec3(spot, body->transform().position().z));
        body->SetVelocity(rw::Vec2(0.0f, -0.75f));
        body->SetAngularVelocity(0.0f);
        _fed.emplace_back(ball);
    }
    _queued = static_cast<int>(queue.size() - next);
}

void LevelBallStream::Tick(float seconds) {
    Feed();
    Frame(seconds);
}

void LevelBallStream::Frame(float seconds) {
    _app->Tick(seconds);
}

void LevelBallStream::Draw() {
    if (rw::Scene* scene = rw::SceneManager::GetActiveScene()) _offscreen->Draw(*scene);
}

bool LevelBallStream::SavePng(const std::string& path) const {
    return _offscreen->SavePng(path);
}

int LevelBallStream::liveBalls() const {
    const BallsController* spawner = Spawner();
    if (!spawner) return 0;
    return static_cast<int>(
        std::count_if(spawner->balls.begin(), spawner->balls.end(),
                      [](const rw::Ref<BallController>& b) { return b.Get() != nullptr; }));
}

int LevelBallStream::escapedBalls() const {
    const BallsController* spawner = Spawner();
    if (!spawner) return 0;
    int outside = 0;
    for (const rw::Ref<BallController>& ball : spawner->balls) {
        const BallController* b = ball.Get();
        const rw::Rigidbody2D* body = b ? b->rigidbody2D.Get() : nullptr;
        if (body && std::abs(body->position().x) > kFieldHalfWidth) ++outside;
    }
    // While the end zone is held, its rope never tears: a ball the collector under it takes went through.
    int throughRope = 0;
    rw::Scene* scene = rw::SceneManager::GetActiveScene();
    const EndLevelController* end = scene ? scene->FindObjectOfType<EndLevelController>(true) : nullptr;
    if (_options.holdEndZone && end) throughRope = end->countCurrentBalls;
    return spawner->GetLostBallCount() + outside + throughRope;
}

bool LevelBallStream::FillUp(int maxFrames) {
    // Until the balls are live, then until the end zone's pile is as big as it is kept, no ball waits any
    // more (too few to fill it) or ten seconds have passed (a glass on the track takes the balls first):
    // from then on the stream runs as it will while measured.
    constexpr int kPileFrames = 600;
    int full = -1;
    for (int i = 0; i < maxFrames; ++i) {
        if (full < 0 && liveBalls() >= _options.balls) full = i;
        if (full >= 0 &&
            (!_hasPile || _pile >= _options.endZonePile || _queued == 0 || i - full >= kPileFrames))
            break;
        Tick();
    }
    return full >= 0;
}

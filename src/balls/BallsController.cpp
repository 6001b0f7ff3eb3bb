/*
 * Creates the balls of a level, keeps handles to them and judges the roll. Start reads the theme
 * and the skin, which set the prefab and material of the balls made afterwards. Balls come in
 * through the timed routine of GenerateBallsDelay and go out through ForgetBall, which
 * BallController::Leave calls. Update first removes the balls below the catch line; then, while
 * the state is IS_ROLLING and no routine has balls left to make, it hands a view of the board to
 * DecideRollOutcome and acts on the answer.
 */
#include "balls/BallsController.h"

#include <algorithm>
#include <string>

#include "balls/BallController.h"
#include "balls/BallSkins.h"
#include "balls/EndLevelController.h"
#include "balls/GlassController.h"
#include "balls/GlassesManager.h"
#include "balls/RollOutcome.h"
#include "board/BoardController.h"
#include "engine/app/Rehearsal.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/DataState.h"
#include "levels/LevelSource.h"
#include "levels/ThemeUtils.h"
#include "menus/LoseMenuManager.h"
#include "menus/WinMenuManager.h"

namespace {

// How far below an end glass's rest point, or below the end zone, a ball has left the board for good: the
// glass dips 2 units under a stream, the collector's floor lies 7 below the rope.
constexpr float kBelowGlass = 4.5f;
// Both distances leave room below the lowest resting place: 4.5 - 2 = 2.5 units under a dipped
// glass, 9 - 7 = 2 under the collector's floor.
constexpr float kBelowEndZone = 9.0f;

// The names are the last part of the material paths that GetRandomMaterial builds. The lists are
// static because they are returned by reference; a theme without colours gets the empty one.
const std::vector<std::string>& ColoursOf(ThemeType theme) {
    static const std::vector<std::string> classic{"Blue", "Pink", "Yellow", "Orange", "Green"};
    static const std::vector<std::string> wood{"White"};
    static const std::vector<std::string> money{"Grey", "Yellow", "Orange"};
    static const std::vector<std::string> none;
    switch (theme) {
        case ThemeType::CLASSIC:
            return classic;
        case ThemeType::WOOD:
            return wood;
        case ThemeType::MONEY:
            return money;
        default:
            return none;
    }
}

}  // namespace

void BallsController::Start() {
    _endLevelController = scene().FindObjectOfType<EndLevelController>();
    _currentTheme = LevelSource::Of(scene()).Read().currentTheme;
    // The skin is read as the level starts: one chosen in the shop meanwhile shows from the next level.
    _skin = BallSkins::Selected();
    // This comes after the theme and the skin are read, since the rehearsal copies both.
    if (!_standIn) RehearsePour();
}

void BallsController::RehearsePour() {
    // The pour starts in the frame the track closes, with all else a roll starts. In the browser each
    // function is compiled on its first call, which made that frame the slowest of the roll: a stand-in
    // glass pouring into a stand-in spawner beforehand takes that cost out of it.
    rw::Rehearse([theme = _currentTheme, skin = _skin](rw::Scene& stage) {
        auto* spawner = stage.CreateGameObject("Balls")->AddComponent<BallsController>();
        spawner->_standIn = true;
        spawner->_currentTheme = theme;
        spawner->_skin = skin;
        rw::GameObject* holder = stage.CreateGameObject("Glass");
        auto* glass = holder->AddComponent<GlassController>();
        glass->isStart = true;
        glass->model = &stage.CreateGameObject("Cup", &holder->transform())->transform();
        glass->AtSpawn();
        glass->ThrowBall();
    });
}

void BallsController::Update() {
    // Fallen balls go first, so that the roll is judged in the same frame without them.
    RemoveFallenBalls();
    MonitorRoll();
}

void BallsController::GenerateBalls(int count, rw::Vec3 position, int index,
                                    std::function<void()> onGeneration) {
    GenerateBallsDelay(count, position, index, std::move(onGeneration));
}

void BallsController::GenerateBallsDelay(int count, rw::Vec3 position, int index,
                                         std::function<void()> onGeneration) {
    // A multiplying door of 1 asks for 0 balls. Without this return the routine would end on its
    // first run, before the line that lowers _creationsRunning, and MonitorRoll would wait for
    // good.
    if (count <= 0) return;
    // Raised here and not in the routine, so IsCreatingBalls is true as soon as this call returns.
    ++_creationsRunning;
    // The routine's lambda is not mutable and cannot change its own captures, so the count lives
    // behind a pointer.
    auto made = std::make_shared<int>(0);
    StartRoutine([this, count, position, index, onGeneration = std::move(onGeneration), made]() -> float {
        if (*made >= count) return -1.0f;  // the wait after the last ball is over
        BallController* ball = CreateBall(position, index == -1 ? -1 : index);
        ++*made;
        // Lowered with the last ball, not at the end of the routine: for 3 balls, made at about 0,
        // 0.15 and 0.30 s, the roll can be judged again from 0.30 s, without the final wait. It
        // also drops when CreateBall returned nullptr, so a failed ball does not block the roll.
        if (*made >= count) --_creationsRunning;
        if (ball) {
            if (onGeneration) onGeneration();
            if (index != -1) ball->AddIndexDoors(index);
        }
        return CREATION_INTERVAL;
    });
}

BallController* BallsController::CreateBall(rw::Vec3 position, int /*index*/) {
    const bool skinned = _skin != BallSkins::THEME;
    const std::string path =
        skinned ? BallSkins::PrefabPath(_skin) : "Prefabs/Balls/" + ThemeTypeName(_currentTheme) + "/Ball";
    rw::GameObject* instance = scene().Instantiate(path, position, rw::Quat(1, 0, 0, 0), &transform());
    if (!instance) return nullptr;
    const float s = GetRandomScale();
    instance->transform().localScale = rw::Vec3(s, s, s);
    rw::MeshRenderer* renderer = instance->GetComponentInChildren<rw::MeshRenderer>(true);
    // A skin is the same in every theme; the theme's own balls take one of its colours.
    if (renderer && !skinned && _currentTheme != ThemeType::POPCORN)
        renderer->SetMaterial(GetRandomMaterial());
    BallController* ball = instance->GetComponentInChildren<BallController>(true);
    if (!ball) return nullptr;
    ball->gameObject().tag = "Ball";
    // The link back to the spawner is what lets BallController::Leave reach ForgetBall; without it
    // the ball would be destroyed while its handle stayed in the list.
    ball->ballsController = this;
    if (rw::Rigidbody2D* body = ball->rigidbody2D.Get()) body->SetVelocity(rw::Vec2(0.0f, -0.75f));
    balls.emplace_back(ball);
    return ball;
}

void BallsController::AddExitListener(ExitListener listener) {
    _exitListeners.push_back(std::move(listener));
}

// The ball is out of the list and the fallen count is raised before the listeners run, so a
// listener that asks the spawner gets the new numbers.
void BallsController::ForgetBall(BallController& ball, BallExit why) {
    auto it = std::find(balls.begin(), balls.end(), rw::Ref<BallController>(&ball));
    if (it != balls.end()) balls.erase(it);
    if (why == BallExit::FELL) ++_lostBalls;
    for (const ExitListener& listener : _exitListeners)
        listener(ball, why);
}

bool BallsController::IsStayRollingBalls(float magnitude) const {
    for (const rw::Ref<BallController>& ball : balls) {
        if (const BallController* b = ball.Get(); b && b->IsRolling(magnitude)) return true;
    }
    return false;
}

// Returns nullptr for a theme without a colour list; otherwise the path is made of the theme's
// name and one colour drawn from its list.
std::shared_ptr<const rw::Material> BallsController::GetRandomMaterial() const {
    const std::vector<std::string>& colours = ColoursOf(_currentTheme);
    if (colours.empty()) return nullptr;
    const int i = rw::Random::Range(0, static_cast<int>(colours.size()));
    return rw::Resources::Load<rw::Material>("Materials/Colors/" + ThemeUtils::GetNameByTheme(_currentTheme) +
                                             "/" + colours[static_cast<size_t>(i)]);
}

float BallsController::GetRandomScale() {
    return rw::Random::Range(0.2f, 0.45f);
}

void BallsController::DelayTask(float duration, std::function<void()> action) {
    RunAfter(duration, std::move(action));
}

// The end glass of the current step comes before the end zone. The line is taken from the glass's
// initial position, so it does not sink when the glass dips: a glass placed at y = -3 gives -7.5.
// When there is no line, y is left untouched.
bool BallsController::GetCatchLine(float& y) const {
    const int step = boardController ? boardController->GetCurrentStep() : 0;
    if (GlassesManager* glasses = glassesEndManager.Get()) {
        if (rw::Ref<GlassController> glass = glasses->GetGlassController(step)) {
            y = glass->initialPosition.y - kBelowGlass;
            return true;
        }
    }
    if (const EndLevelController* end = _endLevelController.Get()) {
        y = end->transform().position().y - kBelowEndZone;
        return true;
    }
    return false;
}

void BallsController::RemoveFallenBalls() {
    float line = 0.0f;
    if (!GetCatchLine(line)) return;
    // Collected first and removed afterwards, because Leave erases from `balls` through
    // ForgetBall, which would invalidate the loop over it.
    std::vector<BallController*> fallen;
    for (const rw::Ref<BallController>& ref : balls) {
        BallController* ball = ref.Get();
        const rw::Rigidbody2D* body = ball ? ball->rigidbody2D.Get() : nullptr;
        if (body && !ball->isRemoving && body->position().y < line) fallen.push_back(ball);
    }
    for (BallController* ball : fallen)
        ball->Leave(BallExit::FELL);
}

void BallsController::MonitorRoll() {
    if (DataState::GameState != GameState::IS_ROLLING) return;
    // Balls a glass or a door has yet to make would change the answer: wait for them.
    if (IsCreatingBalls()) return;

    // Without a board controller the step is 0, as in GetCatchLine, so both look at the same
    // glass.
    const int step = boardController ? boardController->GetCurrentStep() : 0;
    RollView view;
    if (GlassesManager* glasses = glassesEndManager.Get()) {
        if (rw::Ref<GlassController> glass = glasses->GetGlassController(step)) {
            view.hasEndGlass = true;
            view.glassCount = glass->GetCountBallValue();
        }
    }
    // Counts the handles in the list, including one whose ball was destroyed without Leave.
    view.ballEntries = static_cast<int>(balls.size());
    EndLevelController* end = _endLevelController.Get();
    if (end) {
        view.hasCollector = true;
        view.collected = end->countCurrentBalls;
        view.required = end->countBallsRequired;
        view.countsPending = end->HasBallsToCount();
    }
    // Passed as a function so that the decision can choose the speed limit and the list is
    // searched only when it asks.
    view.moving = [this](float t) { return IsStayRollingBalls(t); };

    switch (DecideRollOutcome(view)) {
        case RollOutcome::NEXT_STEP:
            if (BoardController* board = boardController.Get()) board->GoToNextStep();
            return;
        case RollOutcome::LOSE:
            if (LoseMenuManager* lose = LoseMenuManager::Instance.Get()) lose->Lose(false);
            return;
        case RollOutcome::WIN:
            if (rw::ParticleSystem* confetti = end->confetti.Get()) confetti->Play();
            // Leaving IS_ROLLING makes MonitorRoll return early from the next frame on; otherwise
            // the win could be scheduled again every frame of the delay.
            DataState::GameState = GameState::IS_WINNING;
            DelayTask(WIN_DELAY, [this] { ShowWin(); });
            return;
        case RollOutcome::NONE:
            return;
    }
}

// The stars are read when the delay is over, not when the win was decided. Without an end zone or
// a stars controller the win is shown with 0 stars.
void BallsController::ShowWin() {
    const EndLevelController* end = _endLevelController.Get();
    const int stars = end && end->starsController ? end->starsController->GetCountStars() : 0;
    if (WinMenuManager* win = WinMenuManager::Instance.Get()) win->Win(stars);
}

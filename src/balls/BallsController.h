#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "balls/BallExit.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "levels/ThemeType.h"

class BallController;
class BoardController;
class EndLevelController;
class GlassesManager;

// The ball spawner: creates the level's balls, keeps the list of them, removes them, answers whether any
// still moves, and every frame of a roll decides between the next board, a win and a loss.
class BallsController : public rw::Component {
  public:
    // Speeds at or below these count as stopped.
    static constexpr float STOP_SPEED = 0.05f;
    static constexpr float LAST_BOARD_LOSS_SPEED = 0.1f;
    static constexpr float WIN_DELAY = 2.0f;
    static constexpr float CREATION_INTERVAL = 0.15f;

    // Hears every ball that leaves, with the reason, while the ball is still whole (its object is
    // destroyed at the end of the frame). Listeners live as long as the spawner.
    using ExitListener = std::function<void(const BallController& ball, BallExit why)>;

    // Every ball created, in order; a ball leaves it when it leaves the board (BallController::Leave). A ball
    // destroyed some other way (its scene ending) stays as a handle to nothing and counts as not moving.
    std::vector<rw::Ref<BallController>> balls;
    rw::Ref<BoardController> boardController;
    rw::Ref<GlassesManager> glassesEndManager;

    void Start() override;
    void Update() override;

    // Starts the creation routine and returns at once. `index` is a door cell every new ball has already
    // passed (-1: none); `onGeneration` runs just after each ball joins the list.
    void GenerateBalls(int count, rw::Vec3 position, int index, std::function<void()> onGeneration);
    // The creation routine: `count` balls at `position`, the first at once, then one every 0.15 s of game
    // time.
    void GenerateBallsDelay(int count, rw::Vec3 position, int index, std::function<void()> onGeneration);
    void AddExitListener(ExitListener listener);
    // The spawner's part of a ball leaving (BallController::Leave calls it): out of the list, counted when it
    // fell, heard by the exit listeners. Harmless for a ball not in the list.
    void ForgetBall(BallController& ball, BallExit why);
    bool IsStayRollingBalls(float magnitude) const;
    std::shared_ptr<const rw::Material> GetRandomMaterial() const;
    static float GetRandomScale();
    void DelayTask(float duration, std::function<void()> action);

    // Creation routines that still have balls to make.
    bool IsCreatingBalls() const { return _creationsRunning > 0; }
    // Balls that fell below the current board's catch line and were removed.
    int GetLostBallCount() const { return _lostBalls; }
    // Height under which a ball of the current board can no longer reach its glass or the collector;
    // false when the board has neither.
    bool GetCatchLine(float& y) const;
    // The ball skin worn in this level (0: the theme's own balls), read as the level starts.
    int skin() const { return _skin; }

  private:
    void MonitorRoll();
    void RemoveFallenBalls();
    void ShowWin();
    BallController* CreateBall(rw::Vec3 position, int index);
    void RehearsePour();

    rw::Ref<EndLevelController> _endLevelController;
    ThemeType _currentTheme = ThemeType::CLASSIC;
    int _skin = 0;  // the ball skin worn in this level (0: the theme's own balls)
    int _creationsRunning = 0;
    int _lostBalls = 0;
    std::vector<ExitListener> _exitListeners;
    bool _standIn = false;  // made by a rehearsal: it does not rehearse again
};

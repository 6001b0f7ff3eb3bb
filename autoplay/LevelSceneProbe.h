#pragma once

#include "autoplay/LevelProbe.h"

class BoardController;

namespace rw {
class Scene;
}

// The probe over the active level scene: its board, the tile objects of the step being played, the main
// camera and the swipe detector. Looks everything up afresh at each call, so it follows scene reloads.
class LevelSceneProbe final : public LevelProbe {
  public:
    bool InLevel() const override;
    int32_t CurrentStep() const override;
    bool IsSlideRunning() const override;
    std::optional<rw::Vec2> TilePressPoint(int32_t index) const override;
    rw::Vec2 StartTapPoint() const override;
    float SwipeThreshold() const override;

  private:
    static BoardController* Board(rw::Scene** scene = nullptr);
};

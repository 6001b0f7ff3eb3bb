#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/WorldText.h"

// The collector below the last board: it counts the balls that fall in against the required count.
class EndLevelController : public rw::Component {
  public:
    rw::Ref<rw::WorldText> countBallsText;
    int countBallsRequired = 0;
    int countCurrentBalls = 0;

    // The required count is set and the collected count starts at 0.
    void SetCountBallsRequired(int ballsRequired);
    // "collected / required" on the label.
    void SetCountBallsText(int currentBalls);
    // Places the collector 2 units below the exit tile at once.
    void SpawnEnd(rw::Vec3 endPosition);
};

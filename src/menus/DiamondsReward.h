#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"

// The diamond burst of one star of the win screen: ten copies of the counter's diamond icon scatter from
// the star and fly to the icon.
class DiamondsReward : public rw::Component {
  public:
    // The icon beside the balance: the particles' template and the point they fly to.
    rw::Ref<rw::GameObject> DiamondImage;
    // The win screen's canvas; the particles are its children.
    rw::Ref<rw::Canvas> WinMenu;
    // Half-width of the scatter, in screen pixels; a third of the screen width, set at start.
    int32_t DistanceParticule = 0;

    static constexpr int PARTICLES = 10;

    void Start() override;

    // Starts one burst from this component's position and returns at once. OnComplete runs once, when
    // the particle numbered DiamondEarnedByLevel − 1 lands, whichever lands last.
    void Animate(std::function<void()> OnComplete);
};

#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "levels/ThemeType.h"

// Colours of the ball-side content of one theme.
struct BallsLook {
    ThemeType theme;
    // Ball colours by name, in the order the spawner draws them from; empty: the ball keeps its own.
    std::vector<std::pair<std::string, rw::Vec4>> ballColours;
    rw::Vec4 ownBall;    // the ball resource's own colour
    rw::Vec4 ballRim;    // a rim around each ball; transparent: none
    rw::Vec4 glassBody;  // the cup, partly transparent
    rw::Vec4 glassRim;
    rw::Vec4 rope;
    rw::Vec4 bin;      // the collector's back
    rw::Vec4 binEdge;  // the collector's rim and walls
    rw::Vec4 accent;   // the theme's border colour: the lock's body
};

// The dark rim of the counters that change as balls pass (over the glasses, in the collector): opaque, so
// that a new count is drawn from its digits' pictures and sets none.
inline constexpr rw::Vec4 COUNTER_RIM{0.09f, 0.09f, 0.13f, 1.0f};

// The four themes, in enumeration order.
const std::vector<BallsLook>& AllBallsLooks();

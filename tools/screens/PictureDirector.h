#pragma once

#include <string>

#include "engine/core/Component.h"

namespace rw {
class Scene;
}

// Steers the level scene to one of its screens for a still picture, as a player would get there:
// "main" (the menu as the scene opens), "settings" (the menu with its panel open), "shop" (the menu with its
// shop open), "play" (the level started, the menu gone), "win" (a three-star win 1.1 s after the start) and
// "lose" (a loss at that time), "hint" (the hint bought at that time, its hand showing). "roll" (until the
// first pour) and "end" (until the pour on the last board) are played by the tool itself through the pointer;
// the director leaves them alone. "press", "drag" and "bump" start the level as "play" does; the tool's
// finger then touches a tile. Used by the screenshot tool; the game never adds it.
class PictureDirector : public rw::Component {
  public:
    static constexpr const char* SCREENS =
        "main, settings, play, win, lose, roll, end, hint, shop, press, drag, bump";
    static constexpr float START_SECONDS = 1.1f;  // the main menu's hide animation, and a little

    // Adds a director for `screen` to the scene; false (nothing added) for a name not listed above or a
    // scene without the game's screens.
    static bool Stage(rw::Scene& scene, const std::string& screen);

    void Start() override;

  private:
    std::string _screen;
};

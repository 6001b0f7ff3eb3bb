#pragma once

#include <functional>

#include "engine/core/SceneSystem.h"
#include "levels/DataLevel.h"

namespace rw {
class Scene;
}

// Where a level scene's level comes from. Every part that builds or judges the level asks it: the board,
// the glasses, the spawner, the stars, the hint, the tutorial check and the scene's own look; so a level a
// test or a tool hands in is the one every part plays. Until one is handed in it is the saved level (or the
// daily level, or the played pack's), read anew on every call.
class LevelSource : public rw::SceneSystem {
  public:
    using Builder = std::function<DataLevel()>;

    static LevelSource& Of(rw::Scene& scene);

    // Plays what `build` makes, a new description on every call; `tutorial`: whether the tutorial hand
    // shows on it.
    void Use(Builder build, bool tutorial = false);

    // A new description of the scene's level.
    DataLevel Read() const;
    // Whether the tutorial hand shows on the scene's level.
    bool ShowsTutorial() const;

  private:
    Builder _build;  // empty: the saved level
    bool _tutorial = false;
};

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "tools/bench/BallCourse.h"

namespace rw::bench {

// The physics benchmark's scene: `balls` balls (diameters 0.2 to 0.45 from the seed) are poured into the
// hopper of the BallCourse, one every `kSpawnInterval` steps, and run down its track into the pile box. Built
// either from the engine's components in a scene of its own (track cells and balls as objects, the gate as a
// trigger with a listener), or as bare Box2D bodies with the same shapes and materials, so that the two step
// times compare the engine's cost. `continuous` turns Box2D's own continuous collision on or off in either
// build (the engine keeps its tunnel guard in both): compare builds with the same setting.
class BallStreamScene {
  public:
    enum class Build { Components, BareBox2D };
    static constexpr int kSpawnInterval = 4;

    BallStreamScene(Build build, int balls, uint32_t seed = 1, bool continuous = false);
    ~BallStreamScene();
    BallStreamScene(const BallStreamScene&) = delete;
    BallStreamScene& operator=(const BallStreamScene&) = delete;

    // Pours the next ball when one is due, then steps 0.02 s (with components: the scene's physics step and
    // its trigger dispatch).
    void Step();
    // Steps until every ball has been poured.
    int stepsToPourAll() const;
    bool allPoured() const;

    std::vector<Vec2> BallPositions() const;
    // Enters of the gate trigger heard by its component (components build only).
    int gateEnters() const;
    const BallCourse& course() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace rw::bench

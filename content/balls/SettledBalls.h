#pragma once

#include <vector>

#include "engine/core/Math.h"

// The inside of a container that balls settle in: a floor, a top, and walls that lean from `floorHalf`
// (half the width at the floor) to `topHalf` (at the top).
struct Vessel {
    float floor = 0.0f;
    float top = 1.0f;
    float floorHalf = 1.0f;
    float topHalf = 1.0f;

    float HalfWidthAt(float y) const;
};

struct SettledBall {
    rw::Vec2 centre;
    float diameter = 0.0f;
};

// Pictures of balls at rest in a vessel, no bodies: each ball added is dropped at its x onto those already
// in and rolls down over them until it lies on the floor, against a wall or in a hollow between two
// others. Plain arithmetic, the same on every machine and with no effect on the game's random numbers.
class SettledBalls {
  public:
    explicit SettledBalls(Vessel vessel) : _vessel(vessel) {}

    // Drops a ball of `diameter` at `x`; false, and nothing added, when it would rest with its top above
    // the vessel's top: the vessel is full.
    bool Drop(float x, float diameter);
    // Makes room for `count` balls at once, so that adding them later allocates nothing.
    void Reserve(size_t count);
    // Takes out the ball added last (the topmost, as they were added bottom up).
    void RemoveLast();

    const std::vector<SettledBall>& balls() const { return _balls; }
    size_t size() const { return _balls.size(); }
    const Vessel& vessel() const { return _vessel; }
    // The height of the highest ball's top; the floor when it holds none.
    float Height() const;

  private:
    // The balls whose centres lie in the columns within `reach` of x.
    template <class Visit>
    void ForNear(float x, float reach, Visit visit) const;
    int ColumnOf(float x) const;

    Vessel _vessel;
    std::vector<SettledBall> _balls;
    std::vector<std::vector<int>> _columns;  // ball indices by column of kColumn width, from the left wall
    std::vector<const SettledBall*> _near;   // what a rolling ball may touch
};

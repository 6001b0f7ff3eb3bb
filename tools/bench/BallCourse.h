#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ChannelWalls.h"

namespace rw::bench {

// A one-sided wall in its cell's space, solid side towards the channel, with the ghost points that extend
// it straight out of the cell.
using CourseWall = ChannelWall;

// A square cell of the track, two units wide, centred at `center`, with its two walls.
struct CourseCell {
    Vec2 center{0, 0};
    std::vector<CourseWall> walls;
};

struct CourseBox {
    Vec2 center{0, 0};
    Vec2 size{1, 1};
};

// The physics benchmark's course, in world units: a hopper that feeds a track of two-unit cells
// (channels 0.8 wide between one-sided walls, curves as 12-segment arcs about the cell corner, two
// horizontal runs), whose exit drops the balls into an open box where they pile up.
struct BallCourse {
    std::vector<CourseWall> hopper;  // in world space
    std::vector<CourseCell> cells;   // in order along the track
    std::vector<CourseBox> pile;     // floor and sides of the box under the exit
    CourseBox gate;                  // a trigger across the first horizontal run
    Vec2 exit{0, 0};                 // middle of the track's last edge
    // Where ball `index` is poured in: a few points across the hopper, in turn, so that a new ball does not
    // land on the one before.
    Vec2 SpawnPoint(int index) const;
    // Whether a point lies in the hopper, a cell or the pile box: a ball anywhere else has escaped.
    bool Contains(Vec2 point) const;
    // Whether a point lies in the pile box, below the exit.
    bool InPile(Vec2 point) const;
};

BallCourse MakeBallCourse();

// Ball material and walls material of the course, as measured to carry streams without sticking.
inline constexpr float kBallDensity = 1.0f;
inline constexpr float kBallFriction = 0.05f;
inline constexpr float kBallRestitution = 0.1f;
inline constexpr float kWallFriction = 2.0f;
inline constexpr float kWallRestitution = 0.0f;

}  // namespace rw::bench

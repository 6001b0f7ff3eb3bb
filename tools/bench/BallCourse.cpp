/*
 * Builds the benchmark's course as plain geometry and answers point queries on it. MakeBallCourse
 * lays the cells in track order, takes the exit from the last cell and sizes the pile box from
 * that exit, so those steps must keep their order. Contains and InPile then test points against
 * the stored cells and exit and the same hopper and pile constants.
 */
#include "tools/bench/BallCourse.h"

#include <algorithm>
#include <cmath>

namespace rw::bench {
namespace {

constexpr float kHalfWidth = 0.4f;  // half the channel's inner width
constexpr int kArcSegments = 12;
constexpr float kHopperHalfWidth = 8.0f;
constexpr float kHopperTop = 40.0f;
constexpr float kPileHalfWidth = 6.0f;
constexpr float kPileFloor = -20.0f;

enum Side { Top, Bottom, Left, Right };

Vec2 Outward(Side side) {
    switch (side) {
        case Top:
            return Vec2(0, 1);
        case Bottom:
            return Vec2(0, -1);
        case Left:
            return Vec2(-1, 0);
        case Right:
            break;
    }
    return Vec2(1, 0);
}

CourseCell MakeCell(Vec2 center, Side in, Side out) {
    const auto walls = MakeChannelWalls(Outward(in), Outward(out), 1.0f, kHalfWidth, kArcSegments);
    return CourseCell{center, {walls[0], walls[1]}};
}

bool InBox(Vec2 p, Vec2 lo, Vec2 hi) {
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

}  // namespace

BallCourse MakeBallCourse() {
    BallCourse course;
    const float w = kHalfWidth, h = kHopperHalfWidth;
    // Both hopper walls leave the entry straight up before they open out.
    course.hopper.push_back(CourseWall{{Vec2(-w, 1), Vec2(-w, 1.5f), Vec2(-h, 9.5f), Vec2(-h, kHopperTop)},
                                       Vec2(-w, 0.5f),
                                       Vec2(-h, kHopperTop + 1)});
    // Listed from the top down, opposite to the left wall, so that both walls have the channel on
    // their right; the point order decides which side of a one-sided wall is solid.
    course.hopper.push_back(CourseWall{{Vec2(h, kHopperTop), Vec2(h, 9.5f), Vec2(w, 1.5f), Vec2(w, 1)},
                                       Vec2(h, kHopperTop + 1),
                                       Vec2(w, 0.5f)});

    struct Step {
        int column, row;
        Side in, out;
    };
    const Step track[] = {
        {0, 0, Top, Bottom},  {0, 1, Top, Right},    {1, 1, Left, Right},
        {2, 1, Left, Bottom}, {2, 2, Top, Bottom},   {2, 3, Top, Left},
        {1, 3, Right, Left},  {0, 3, Right, Bottom}, {0, 4, Top, Bottom},
    };
    for (const Step& s : track) {
        // Rows count downwards while y points up: column 2, row 3 is centred at (4, -6).
        const Vec2 center(2.0f * static_cast<float>(s.column), -2.0f * static_cast<float>(s.row));
        course.cells.push_back(MakeCell(center, s.in, s.out));
    }
    course.exit = course.cells.back().center + Vec2(0, -1);
    course.gate = CourseBox{Vec2(2, -2), Vec2(0.2f, 2 * w)};

    // The last cell is centred at (0, -8), so the exit is at y -9 and the sides rise to -7, from
    // the floor's top at -20.
    const float p = kPileHalfWidth, top = course.exit.y + 2;
    course.pile = {CourseBox{Vec2(0, kPileFloor - 1), Vec2(2 * p + 4, 2)},
                   CourseBox{Vec2(-p - 1, 0.5f * (top + kPileFloor)), Vec2(2, top - kPileFloor)},
                   CourseBox{Vec2(p + 1, 0.5f * (top + kPileFloor)), Vec2(2, top - kPileFloor)}};
    return course;
}

Vec2 BallCourse::SpawnPoint(int index) const {
    // Ball 5 takes point 1, (0.1, 5.4). The index must not be negative.
    const Vec2 points[] = {Vec2(-1.0f, 5.0f), Vec2(0.1f, 5.4f), Vec2(1.0f, 5.0f), Vec2(-0.1f, 5.4f)};
    return points[index % 4];
}

bool BallCourse::Contains(Vec2 point) const {
    // The boxes bound the whole funnel and whole cells, not the channel between the walls.
    if (InBox(point, Vec2(-kHopperHalfWidth, 1), Vec2(kHopperHalfWidth, kHopperTop))) return true;
    for (const CourseCell& cell : cells) {
        if (InBox(point, cell.center - Vec2(1), cell.center + Vec2(1))) return true;
    }
    return InPile(point);
}

bool BallCourse::InPile(Vec2 point) const {
    return InBox(point, Vec2(-kPileHalfWidth, kPileFloor), Vec2(kPileHalfWidth, exit.y));
}

}  // namespace rw::bench

#include "engine/physics/ChannelWalls.h"

#include <algorithm>
#include <cmath>

namespace rw {

namespace {

Vec2 LeftOf(Vec2 direction) {
    return Vec2(-direction.y, direction.x);
}

// The channel's middle line from side `in` to side `out`, with its direction of travel at each point.
void MiddleLine(Vec2 a, Vec2 b, float r, int segments, std::vector<Vec2>& points,
                std::vector<Vec2>& directions) {
    if (glm::dot(a, b) < -0.5f) {
        points = {a * r, b * r};
        directions = {-a, -a};
        return;
    }
    const Vec2 corner = (a + b) * r;
    const Vec2 fromPoint = a * r - corner, toPoint = b * r - corner;
    const float from = std::atan2(fromPoint.y, fromPoint.x);
    float to = std::atan2(toPoint.y, toPoint.x);
    if (to - from > kPi) to -= 2 * kPi;
    if (from - to > kPi) to += 2 * kPi;
    const float turn = to > from ? 1.0f : -1.0f;
    for (int i = 0; i <= segments; ++i) {
        const float t = from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
        points.push_back(corner + r * Vec2(std::cos(t), std::sin(t)));
        directions.push_back(turn * Vec2(-std::sin(t), std::cos(t)));
    }
}

}  // namespace

std::array<ChannelWall, 2> MakeChannelWalls(Vec2 in, Vec2 out, float halfCell, float halfWidth,
                                            int arcSegments) {
    std::vector<Vec2> middle, directions;
    MiddleLine(in, out, halfCell, std::max(arcSegments, 1), middle, directions);
    std::array<ChannelWall, 2> walls;
    for (int w = 0; w < 2; ++w) {
        const float side = w == 0 ? 1.0f : -1.0f;
        ChannelWall& wall = walls[static_cast<size_t>(w)];
        for (size_t i = 0; i < middle.size(); ++i)
            wall.points.push_back(middle[i] + side * halfWidth * LeftOf(directions[i]));
        wall.previousGhost = wall.points.front() + in;
        wall.nextGhost = wall.points.back() + out;
        // The left wall runs with the balls, so the channel is on its solid right; the right wall runs back.
        if (side < 0) {
            std::reverse(wall.points.begin(), wall.points.end());
            std::swap(wall.previousGhost, wall.nextGhost);
        }
    }
    return walls;
}

}  // namespace rw

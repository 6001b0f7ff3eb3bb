#include "content/balls/SettledBalls.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kColumn = 0.5f;   // wider than the largest ball, so neighbours lie one column away
constexpr float kLargest = 0.6f;  // no ball dropped is wider than this
constexpr int kMostSteps = 3000;  // a ball rolls at least this many of its steps before it is left lying
constexpr float kFull = 0.15f;    // of a diameter: how far over the top a ball may heap

}  // namespace

float Vessel::HalfWidthAt(float y) const {
    const float t = top > floor ? std::clamp((y - floor) / (top - floor), 0.0f, 1.0f) : 0.0f;
    return floorHalf + (topHalf - floorHalf) * t;
}

int SettledBalls::ColumnOf(float x) const {
    const float left = -std::max(_vessel.floorHalf, _vessel.topHalf);
    return std::max(0, static_cast<int>((x - left) / kColumn));
}

template <class Visit>
void SettledBalls::ForNear(float x, float reach, Visit visit) const {
    const int from = ColumnOf(x - reach), to = ColumnOf(x + reach);
    for (int c = from; c <= to && c < static_cast<int>(_columns.size()); ++c)
        for (int i : _columns[static_cast<size_t>(c)])
            visit(_balls[static_cast<size_t>(i)]);
}

bool SettledBalls::Drop(float x, float diameter) {
    const float r = 0.5f * std::min(diameter, kLargest);
    if (r <= 0.0f) return false;
    const float reach = r + 0.5f * kLargest;
    // The walls push a ball out square to themselves, so that a leaning wall lifts a ball wedged against it.
    const float lean = _vessel.top > _vessel.floor
                           ? (_vessel.topHalf - _vessel.floorHalf) / (_vessel.top - _vessel.floor)
                           : 0.0f;
    const rw::Vec2 normal = glm::normalize(rw::Vec2(1.0f, -lean));  // out of the right wall
    auto clampToWalls = [&](rw::Vec2& p, int& contacts) {
        const float side = p.x < 0.0f ? -1.0f : 1.0f;
        const rw::Vec2 out(side * normal.x, normal.y);
        const float beyond = (std::abs(p.x) - _vessel.HalfWidthAt(p.y)) * normal.x + r;
        if (beyond > 0.0f) {
            p -= out * beyond;
            ++contacts;
        }
        if (_vessel.HalfWidthAt(p.y) <= r) p.x = 0.0f;
        if (p.y <= _vessel.floor + r) {
            p.y = _vessel.floor + r;
            contacts += 2;  // the floor holds a ball alone
        }
    };

    // Straight down onto the first thing it meets.
    rw::Vec2 p(x, _vessel.floor + r);
    int ignored = 0;
    clampToWalls(p, ignored);
    ForNear(p.x, reach, [&](const SettledBall& b) {
        const float dx = p.x - b.centre.x, touch = r + 0.5f * b.diameter;
        if (std::abs(dx) < touch) p.y = std::max(p.y, b.centre.y + std::sqrt(touch * touch - dx * dx));
    });

    // Then it rolls: a small step down, pushed back out of what it overlaps, until a step no longer moves
    // it and two things (or the floor) hold it. What it may touch is gathered afresh whenever it has
    // rolled a radius from where the last gathering was made.
    const float step = 0.1f * r;
    std::vector<const SettledBall*>& near = _near;
    rw::Vec2 gathered(1e9f);
    for (int i = 0; i < kMostSteps; ++i) {
        if (glm::length(p - gathered) > r) {
            gathered = p;
            near.clear();
            ForNear(p.x, reach + r, [&](const SettledBall& b) {
                if (glm::length(b.centre - p) < reach + r) near.push_back(&b);
            });
        }
        const rw::Vec2 before = p;
        p.y -= step;
        int contacts = 0;
        for (int pass = 0; pass < 3; ++pass) {
            contacts = 0;
            for (const SettledBall* b : near) {
                const float touch = r + 0.5f * b->diameter;
                rw::Vec2 away = p - b->centre;
                const float d = glm::length(away);
                if (d >= touch) continue;
                // Dead on top of another: it tips toward the vessel's middle.
                if (d < 1e-5f) away = rw::Vec2(p.x > 0.0f ? -1e-3f : 1e-3f, 1.0f);
                p = b->centre + glm::normalize(away) * touch;
                ++contacts;
            }
            clampToWalls(p, contacts);
        }
        // Balanced on a single ball it would stay a while: nudge it off toward the side it leans to.
        if (contacts == 1 && glm::length(p - before) < 0.2f * step)
            p.x += (p.x >= before.x ? 0.05f : -0.05f) * step;
        if (contacts >= 2 && glm::length(p - before) < 0.02f * step) break;
    }
    if (p.y + r > _vessel.top + kFull * 2.0f * r) return false;

    const int column = ColumnOf(p.x);
    if (column >= static_cast<int>(_columns.size())) _columns.resize(static_cast<size_t>(column) + 1);
    _columns[static_cast<size_t>(column)].push_back(static_cast<int>(_balls.size()));
    _balls.push_back({p, 2.0f * r});
    return true;
}

void SettledBalls::Reserve(size_t count) {
    _balls.reserve(count);
    _near.reserve(64);
    const float width = 2.0f * std::max(_vessel.floorHalf, _vessel.topHalf);
    _columns.resize(static_cast<size_t>(ColumnOf(0.5f * width)) + 1);
    for (std::vector<int>& column : _columns)
        column.reserve(count);
}

void SettledBalls::RemoveLast() {
    if (_balls.empty()) return;
    const int last = static_cast<int>(_balls.size()) - 1;
    std::vector<int>& column = _columns[static_cast<size_t>(ColumnOf(_balls.back().centre.x))];
    column.erase(std::remove(column.begin(), column.end(), last), column.end());
    _balls.pop_back();
}

float SettledBalls::Height() const {
    float top = _vessel.floor;
    for (const SettledBall& b : _balls)
        top = std::max(top, b.centre.y + 0.5f * b.diameter);
    return top;
}

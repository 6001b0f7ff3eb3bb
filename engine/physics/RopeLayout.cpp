#include "engine/physics/RopeLayout.h"

#include <algorithm>
#include <cmath>

namespace rw {
namespace {

constexpr int kSamples = 1024;

// Length of the parabola of sag h over a chord of length d: the integral over t in [0, 1] of
// sqrt(d^2 + (4h(1 - 2t))^2), by Simpson's rule.
float ParabolaLength(float d, float h) {
    auto speed = [&](float t) {
        const float s = 4 * h * (1 - 2 * t);
        return std::sqrt(d * d + s * s);
    };
    float sum = speed(0) + speed(1);
    for (int i = 1; i < kSamples; ++i)
        sum += (i % 2 ? 4.0f : 2.0f) * speed(static_cast<float>(i) / kSamples);
    return sum / (3.0f * kSamples);
}

}  // namespace

std::vector<Vec2> LayRopeJoints(Vec2 a, Vec2 b, int segments, float slack) {
    segments = std::max(segments, 1);
    slack = std::clamp(slack, 0.0f, 2.0f);
    const Vec2 chord = b - a;
    const float d = glm::length(chord);
    Vec2 sag{0, -1};
    if (d > 0) {
        sag = Vec2(chord.y, -chord.x) / d;
        if (sag.y > 0) sag = -sag;
    }

    // The sag whose parabola has the wanted length, by bisection: the length grows with the sag.
    const float wanted = d * (1 + slack);
    float lo = 0, hi = 2 * d;
    for (int i = 0; i < 60 && slack > 0; ++i) {
        const float mid = 0.5f * (lo + hi);
        (ParabolaLength(d, mid) < wanted ? lo : hi) = mid;
    }
    const float h = 0.5f * (lo + hi) * (slack > 0 ? 1.0f : 0.0f);
    auto at = [&](float t) { return a + t * chord + sag * (4 * h * t * (1 - t)); };

    // Arc length at each sample, then the parameters of evenly spaced lengths.
    std::vector<float> arc(kSamples + 1, 0.0f);
    for (int i = 1; i <= kSamples; ++i) {
        arc[i] = arc[i - 1] +
                 glm::length(at(static_cast<float>(i) / kSamples) - at(static_cast<float>(i - 1) / kSamples));
    }
    std::vector<Vec2> points{a};
    int k = 0;
    for (int j = 1; j < segments; ++j) {
        const float s = arc[kSamples] * static_cast<float>(j) / segments;
        while (k < kSamples - 1 && arc[k + 1] < s)
            ++k;
        const float span = arc[k + 1] - arc[k];
        const float f = span > 0 ? (s - arc[k]) / span : 0.0f;
        points.push_back(at((static_cast<float>(k) + f) / kSamples));
    }
    points.push_back(b);
    return points;
}

}  // namespace rw

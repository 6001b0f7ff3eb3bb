#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace rw::math {

Quat FromEuler(Vec3 degrees) {
    const Vec3 r = degrees * kDeg2Rad;
    const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return qy * qx * qz;
}

namespace {
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d;
}
}  // namespace

Vec3 ToEuler(Quat q) {
    // Rotation matrix of qy * qx * qz; x comes from the element that depends on it alone.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Column-major: m[col][row]. Row 1, column 2 is -sin(x).
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold all of the remaining turn into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Vec3 Slerp(Vec3 a, Vec3 b, float t) {
    t = Clamp01(t);
    const float la = glm::length(a);
    const float lb = glm::length(b);
    const float length = Lerp(la, lb, t);
    if (la < 1e-6f || lb < 1e-6f) {
        return a + (b - a) * t;  // no direction to turn: a straight blend is the only sensible answer
    }
    const Vec3 da = a / la;
    const Vec3 db = b / lb;
    const float cosAngle = std::clamp(glm::dot(da, db), -1.0f, 1.0f);
    const float angle = std::acos(cosAngle);
    if (angle < 1e-5f) {
        return da * length;
    }
    Vec3 axis = glm::cross(da, db);
    if (glm::length(axis) < 1e-6f) {
        // Opposite directions: any perpendicular axis will do; pick one deterministically.
        axis = glm::cross(da, std::abs(da.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0));
    }
    const Quat turn = glm::angleAxis(angle * t, glm::normalize(axis));
    return (turn * da) * length;
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

float DeltaAngle(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

}  // namespace rw::math

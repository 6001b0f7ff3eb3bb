#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

// Vector types of the engine and the few operations GLM does not offer in the form the game uses.
namespace rw {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

namespace math {

// Rotation from Euler angles in degrees, applied about z, then x, then y (the order a rotation "about x by
// -150" of a tipped cup composes with a spin about z).
Quat FromEuler(Vec3 degrees);
// Euler angles in degrees of a rotation, each in [0, 360), inverse of FromEuler.
Vec3 ToEuler(Quat rotation);

// Spherical interpolation of two vectors that need not be unit length: the direction turns from a's toward
// b's by the fraction t of the angle between them, the length goes from |a| to |b| by t. t is clamped to
// [0, 1]. Opposite vectors turn about an axis perpendicular to a.
Vec3 Slerp(Vec3 a, Vec3 b, float t);

float Lerp(float a, float b, float t);
float Clamp01(float t);
// Angle difference b - a wrapped to (-180, 180].
float DeltaAngle(float a, float b);

}  // namespace math
}  // namespace rw

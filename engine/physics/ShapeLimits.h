#pragma once

namespace rw {

// Shapes smaller than this (a radius, a half side) are left out: Box2D cannot give them a mass, and an
// object scaled to nothing should not collide. Line parts shorter than this are merged with the next.
inline constexpr float kSmallestShape = 0.001f;

}  // namespace rw

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rw {

// Orthographic camera looking along -z from its object's position. It shows `orthographicSize` world
// units above and below its centre; the width follows the screen's aspect.
class Camera : public Component {
  public:
    float orthographicSize = 10.0f;
    Vec4 backgroundColor{0.17f, 0.18f, 0.26f, 1.0f};

    // The first enabled camera of the active scene, or nullptr.
    static Camera* Main();

    // Screen pixels (origin top-left) to the world point on the camera's z = 0 plane, and back.
    Vec3 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec3 world) const;
    // World units per screen pixel.
    float UnitsPerPixel() const;
};

}  // namespace rw

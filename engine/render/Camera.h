#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rw {

class Scene;

// Orthographic camera looking along -z from its object's position (move the object to move the view).
// It shows `orthographicSize` world units above and below its centre, so the world height shown is twice
// that; the width follows the screen's aspect, but never drops below `minimumWorldWidth`: on a screen
// narrower than that the camera shows more height instead, so what must stay in view across stays framed
// (a resized window). Rotation of the camera object is ignored.
class Camera : public Component {
  public:
    Camera();
    ~Camera() override;
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    float orthographicSize = 10.0f;
    float minimumWorldWidth = 0.0f;
    // Where the view's centre lies from the camera's object: a framing of the view that leaves the
    // object's own moves (glides that follow the play) as they are.
    Vec2 viewOffset{0.0f};
    Vec4 backgroundColor{0.17f, 0.18f, 0.26f, 1.0f};

    // The first enabled camera of the active scene, or nullptr.
    static Camera* Main();
    // The first enabled camera on an active object of `scene`, or nullptr.
    static Camera* FirstIn(Scene& scene);

    // The world height shown.
    float worldHeight() const { return 2.0f * orthographicSize; }
    void SetWorldHeight(float height) { orthographicSize = height * 0.5f; }

    // Screen pixels (origin top-left) to the world point on the camera's z = 0 plane, and back.
    Vec3 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec3 world) const;
    // The world point at the middle of the view.
    Vec3 ViewCentre() const;
    // World units per screen pixel.
    float UnitsPerPixel() const;
    // The projection as a matrix: world to screen pixels, z kept as depth.
    Mat4 WorldToScreenMatrix() const;

  private:
    std::vector<Camera*>* _live;  // the list of its context's cameras, which it leaves when it goes
};

}  // namespace rw

#pragma once

// How an object's 3D transform maps to a 2D body pose, both ways. Physics sources only.

#include <box2d/b2_math.h>

#include "engine/core/Transform.h"

namespace rw {

// A position in the xy plane and an angle about z, in radians.
struct Pose2D {
    b2Vec2 position{0, 0};
    float angle = 0;

    friend bool operator==(const Pose2D& a, const Pose2D& b) {
        return a.position.x == b.position.x && a.position.y == b.position.y && a.angle == b.angle;
    }
};

// Whether Box2D can take the pose: a transform placed under a parent scaled to nothing comes out as
// not-a-number, and Box2D aborts on a body made there. Such objects wait outside the world until it is.
inline bool IsFinite(const Pose2D& pose) {
    return pose.position.IsValid() && b2IsValid(pose.angle);
}

// The rotation about z of a 3D rotation: the angle of its image of the x axis. A tilt about x alone gives 0.
float AngleAboutZ(Quat rotation);

// The world x, y and angle about z of a transform.
Pose2D WorldPose(const Transform& transform);

// Moves transforms to world poses after a step: x and y from the pose, world z kept, world rotation = the
// pose's angle about z. Balls share a parent, so the parent's world matrix is computed once for a run of
// writes; writing an object that has children drops it, as its descendants' world has moved.
class PoseWriter {
  public:
    void Write(Transform& transform, const Pose2D& pose);

  private:
    const Transform* _parent = nullptr;
    Mat4 _parentToWorld{1.0f};
    Mat4 _worldToParent{1.0f};
    Quat _parentRotationInverse{1, 0, 0, 0};
};

}  // namespace rw

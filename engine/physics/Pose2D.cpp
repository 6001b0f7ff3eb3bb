/*
 * Converts between object transforms and flat Box2D poses. PoseWriter remembers the last parent's
 * matrices, so writing many siblings in a row inverts them once.
 */
#include "engine/physics/Pose2D.h"

#include <cmath>

namespace rw {

float AngleAboutZ(Quat rotation) {
    // The angle is read from where the x axis lands: a quarter turn takes it to (0,1,0), and
    // atan2(1, 0) is pi/2.
    const Vec3 x = rotation * Vec3(1, 0, 0);
    return std::atan2(x.y, x.x);
}

Pose2D WorldPose(const Transform& transform) {
    const Vec3 p = transform.position();
    return Pose2D{b2Vec2(p.x, p.y), AngleAboutZ(transform.rotation())};
}

void PoseWriter::Write(Transform& transform, const Pose2D& pose) {
    const Quat world = glm::angleAxis(pose.angle, Vec3(0, 0, 1));
    const Transform* parent = transform.parent();
    if (!parent) {
        transform.localPosition.x = pose.position.x;
        transform.localPosition.y = pose.position.y;
        transform.localRotation = world;
    } else {
        if (parent != _parent) {
            _parent = parent;
            _parentToWorld = parent->LocalToWorld();
            _worldToParent = glm::inverse(_parentToWorld);
            _parentRotationInverse = glm::inverse(parent->rotation());
        }
        // The current world z is fed back in, so the body's depth survives the change of x and y.
        const float z = (_parentToWorld * Vec4(transform.localPosition, 1.0f)).z;
        const Vec3 local(_worldToParent * Vec4(pose.position.x, pose.position.y, z, 1.0f));
        // A parent scaled to nothing has no local place for the pose: the transform waits for a later step.
        if (!std::isfinite(local.x) || !std::isfinite(local.y) || !std::isfinite(local.z)) return;
        transform.localPosition = local;
        transform.localRotation = _parentRotationInverse * world;
    }
    // This transform may be an ancestor of the remembered parent, whose matrices would now be
    // stale.
    if (transform.childCount() > 0) _parent = nullptr;
}

}  // namespace rw

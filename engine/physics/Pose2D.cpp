#include "engine/physics/Pose2D.h"

#include <cmath>

namespace rw {

float AngleAboutZ(Quat rotation) {
    const Vec3 x = rotation * Vec3(1, 0, 0);
    return std::atan2(x.y, x.x);
}

Pose2D WorldPose(const Transform& transform) {
    const Vec3 p = transform.position();
    return Pose2D{b2Vec2(p.x, p.y), AngleAboutZ(transform.rotation())};
}

void SetWorldPose(Transform& transform, const Pose2D& pose) {
    const Quat world = glm::angleAxis(pose.angle, Vec3(0, 0, 1));
    const Transform* parent = transform.parent();
    if (!parent) {
        transform.localPosition.x = pose.position.x;
        transform.localPosition.y = pose.position.y;
        transform.localRotation = world;
        return;
    }
    const Mat4 parentToWorld = parent->LocalToWorld();
    const float z = (parentToWorld * Vec4(transform.localPosition, 1.0f)).z;
    transform.localPosition =
        Vec3(glm::inverse(parentToWorld) * Vec4(pose.position.x, pose.position.y, z, 1.0f));
    transform.localRotation = glm::inverse(parent->rotation()) * world;
}

}  // namespace rw

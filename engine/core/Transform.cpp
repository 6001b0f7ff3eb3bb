/*
 * Works out world placement on demand by walking the parent chain. No world value is stored, so
 * the local fields can be written directly and each world query costs more the deeper the
 * transform sits. SetParent keeps both sides of the tree in step: a transform is listed either
 * among its parent's children or among the scene's roots.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace rw {

// A reference to a transform is held as its object's id, and Resolve goes back through the object.
ObjectId RefTraits<Transform>::IdOf(Transform* transform) {
    return transform ? transform->gameObject().Id() : ObjectId{};
}

Transform* RefTraits<Transform>::Resolve(ObjectId id) {
    auto* object = static_cast<GameObject*>(ObjectRegistry::Find(id));
    return object ? &object->transform() : nullptr;
}

// translate * rotate * scale, without multiplying out the translation's identity: the same values, and a
// frame works out a thousand of these.
Mat4 Transform::LocalMatrix() const {
    Mat4 m = glm::mat4_cast(localRotation);
    m[3] = Vec4(localPosition, 1.0f);
    return glm::scale(m, localScale);
}

Mat4 Transform::LocalToWorld() const {
    Mat4 m = LocalMatrix();
    // Each ancestor multiplies from the left, so the nearest parent applies first and the root
    // last.
    for (const Transform* p = _parent; p; p = p->_parent)
        m = p->LocalMatrix() * m;
    return m;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return Vec3(LocalToWorld() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return Vec3(glm::inverse(LocalToWorld()) * Vec4(world, 1.0f));
}

Vec3 Transform::position() const {
    if (!_parent) return localPosition;
    // The local position is already in the parent's space, so this transform's own rotation and
    // scale play no part.
    return _parent->TransformPoint(localPosition);
}

void Transform::SetPosition(Vec3 world) {
    if (!_parent) {
        localPosition = world;
        return;
    }
    // Under a parent scaled to nothing (a pop-in tween's first frame) no local position reaches that world
    // point; the old one is kept rather than a NaN.
    const Vec3 local = _parent->InverseTransformPoint(world);
    if (std::isfinite(local.x) && std::isfinite(local.y) && std::isfinite(local.z)) localPosition = local;
}

Quat Transform::rotation() const {
    Quat q = localRotation;
    for (const Transform* p = _parent; p; p = p->_parent)
        q = p->localRotation * q;
    return q;
}

void Transform::SetRotation(Quat world) {
    localRotation = _parent ? glm::inverse(_parent->rotation()) * world : world;
}

Vec3 Transform::localEulerAngles() const {
    return math::ToEuler(localRotation);
}
void Transform::SetLocalEulerAngles(Vec3 degrees) {
    localRotation = math::FromEuler(degrees);
}
Vec3 Transform::eulerAngles() const {
    return math::ToEuler(rotation());
}
void Transform::SetEulerAngles(Vec3 degrees) {
    SetRotation(math::FromEuler(degrees));
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale;
    // A product per axis that ignores rotation: a child turned 90 degrees about z under a parent
    // scaled (2, 1, 1) gives (2, 1, 1), though its y axis is the one stretched.
    for (const Transform* p = _parent; p; p = p->_parent)
        s *= p->localScale;
    return s;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[static_cast<size_t>(index)];
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform, so it counts as its own child; SetParent relies on that to refuse
    // itself as parent.
    for (const Transform* p = this; p; p = p->_parent) {
        if (p == &ancestor) return true;
    }
    return false;
}

void Transform::DetachChild(Transform* child) {
    // Leaves the child's _parent as it was: the caller must relink or destroy the child.
    _children.erase(std::remove(_children.begin(), _children.end(), child), _children.end());
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // A transform cannot become its own descendant; the request is ignored.
    if (parent && parent->IsChildOf(*this)) return;
    // World values and the active state are read before relinking, since they depend on the old
    // parent chain.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();

    Scene& scene = _owner->scene();
    const bool wasActive = _owner->activeInHierarchy();
    if (_parent) {
        _parent->DetachChild(this);
    } else {
        scene.RemoveRoot(this);
    }
    _parent = parent;
    if (_parent) {
        _parent->_children.push_back(this);
    } else {
        scene.AddRoot(this);
    }
    // StartComponents skips components found on inactive objects until this count changes.
    if (!wasActive && _owner->activeInHierarchy()) scene.OnActivated();

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec3 parentScale = _parent ? _parent->lossyScale() : Vec3(1.0f);
        // World scale 2 under a parent scale of 4 becomes local 0.5; on an axis where the parent's
        // scale is zero, the world value is used undivided.
        localScale = Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                          parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                          parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
    }
}

}  // namespace rw

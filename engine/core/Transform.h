#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace rw {

class GameObject;

// Position, rotation and scale of a game object relative to its parent, and the hierarchy itself.
// World values are derived on demand by walking up the parents, so they are never stale.
class Transform {
  public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 localPosition{0, 0, 0};
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1, 1, 1};

    GameObject& gameObject() const { return *_owner; }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Quat rotation() const;
    void SetRotation(Quat world);
    Vec3 localEulerAngles() const;
    void SetLocalEulerAngles(Vec3 degrees);
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 degrees);
    // Product of the scales up the hierarchy (exact while no parent is rotated against a non-uniform scale).
    Vec3 lossyScale() const;

    Mat4 LocalMatrix() const;
    Mat4 LocalToWorld() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* parent() const { return _parent; }
    // Re-parents this transform (nullptr: to the scene root). With worldPositionStays the world position,
    // rotation and scale are kept; otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return _children; }
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    bool IsChildOf(const Transform& ancestor) const;

  private:
    friend class Scene;
    void DetachChild(Transform* child);

    GameObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
};

}  // namespace rw

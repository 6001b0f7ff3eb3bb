#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Bodies3D.h"
#include "engine/ui/Animator.h"

// Switches a jointed body between its animation and free physics. When created it collects the rigid
// bodies and joints of its hierarchy and its first animator, and starts animated.
class Ragdoll : public rw::Component {
  public:
    void Awake() override;

    // Bodies kinematic, animator on.
    void DeactivateRagdoll();
    // Bodies free, joints projected within 0.01, animator off.
    void ActivateRagdoll();

    static constexpr float PROJECTION_DISTANCE = 0.01f;

  private:
    std::vector<rw::Ref<rw::Rigidbody>> Rigidbodies;
    std::vector<rw::Ref<rw::CharacterJoint>> CharacterJoints;
    rw::Ref<rw::Animator> RagdollAnimator;
};

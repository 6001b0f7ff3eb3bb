/*
 * Awake gathers handles to the parts once, and both switches work from those lists, skipping parts
 * that have since gone.
 */
#include "effects/Ragdoll.h"

#include "engine/core/GameObject.h"

void Ragdoll::Awake() {
    for (rw::Rigidbody* body : gameObject().GetComponentsInChildren<rw::Rigidbody>(true))
        Rigidbodies.emplace_back(body);
    for (rw::CharacterJoint* joint : gameObject().GetComponentsInChildren<rw::CharacterJoint>(true))
        CharacterJoints.emplace_back(joint);
    RagdollAnimator = gameObject().GetComponentInChildren<rw::Animator>(true);
    // Comes after the lists are filled, because it walks them to make the bodies kinematic.
    DeactivateRagdoll();
}

void Ragdoll::DeactivateRagdoll() {
    for (const auto& body : Rigidbodies)
        if (body) body->isKinematic = true;
    if (RagdollAnimator) RagdollAnimator->enabled = true;
}

void Ragdoll::ActivateRagdoll() {
    for (const auto& body : Rigidbodies)
        if (body) body->isKinematic = false;
    for (const auto& joint : CharacterJoints) {
        if (!joint) continue;
        // Projection stays on after a return to animation, as DeactivateRagdoll does not touch the
        // joints.
        joint->enableProjection = true;
        joint->projectionDistance = PROJECTION_DISTANCE;
    }
    if (RagdollAnimator) RagdollAnimator->enabled = false;
}

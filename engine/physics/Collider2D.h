#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TransformWatch.h"

class b2Body;
struct b2FixtureDef;

namespace rw {

class PhysicsSystem;
class Rigidbody2D;

// The shape of an object in the 2D physics world; CircleCollider2D, BoxCollider2D and EdgeCollider2D give
// it its outline. On an object with a Rigidbody2D the collider is part of that body; otherwise it is a
// static body that follows its object's world transform, so tiles that slide or change parent carry their
// colliders along. Sizes are in the object's space: its world scale (lossy scale) applies, and a change of
// scale rebuilds the shape.
//
// The fields are read when the collider enters the world (the first physics step after it awoke) and again
// after Refit(). A disabled collider, or one on an inactive object, leaves the world until it is active.
class Collider2D : public Component {
  public:
    ~Collider2D() override;

    // A trigger (Box2D sensor) stops nothing; the colliders that enter it are reported (OnTriggerEnter2D).
    bool isTrigger = false;
    // Found by PhysicsWorld::Pick, so that its object hears pointer presses and releases.
    bool pointerTarget = false;
    // Material: the body's mass comes from the density of its colliders.
    float density = 1.0f;
    float friction = 0.2f;
    float restitution = 0.0f;
    // Centre of the shape in the object's space.
    Vec2 offset{0, 0};
    // Box2D collision filter: two colliders touch when each one's category is in the other's mask. A mask of
    // 0 touches nothing, which suits a pointerTarget that only takes presses.
    uint16_t categoryBits = 0x0001;
    uint16_t maskBits = 0xFFFF;

    void Awake() override;

    // Reads the fields again at the next physics step.
    void Refit() { _refit = true; }
    // The body this collider is part of, or nullptr when it is static on its own.
    Rigidbody2D* attachedRigidbody() const;
    // True when the collider is in the world and its shape contains the world point.
    bool OverlapPoint(Vec2 worldPoint) const;

  protected:
    // Adds the shape's fixtures to body (at the collider's object) with the material in `def`. `scale` is
    // the object's world scale in x and y. Returns the number of Box2D parts (children) it made.
    virtual int CreateFixtures(b2Body& body, b2FixtureDef& def, Vec2 scale) const = 0;

  private:
    friend class PhysicsSystem;
    friend class Rigidbody2D;
    template <class>
    friend class Roster;

    void Enter();
    void Leave();
    void SyncFromScene();
    bool TakesPart() const;

    PhysicsSystem* _system = nullptr;
    b2Body* _body = nullptr;  // the body holding this collider's fixtures, while in the world
    bool _ownsBody = false;   // _body is this collider's own static body
    bool _refit = false;
    bool _multiPart = false;  // several Box2D parts (a chain): enters are counted per pair
    Vec3 _fittedScale{1, 1, 1};
    float _followedX = 0, _followedY = 0, _followedAngle = 0;
    TransformWatch _placed;  // what the followed pose was worked out from (own static body only)
    uint64_t _order = 0;
    int _rosterIndex = -1;
};

}  // namespace rw

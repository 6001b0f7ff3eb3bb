#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TransformWatch.h"

class b2Body;

namespace rw {

class PhysicsSystem;
class PoseWriter;

// A body of the 2D physics world on its object: the colliders on the same object are its shape. Dynamic
// bodies move under gravity and contacts, kinematic ones by their velocity alone; both write their pose back
// to their object after every step. A static body stays where its object puts it.
//
// A body moves in world space: when its parent moves, the body stays where it is (its local pose changes).
// Bodies under other bodies are written back in no particular order, so such a child's transform may show
// its parent's last move one step late; the simulation itself is not affected.
//
// Box2D only makes contacts where at least one body is dynamic: kinematic and static bodies pass through
// each other and do not enter each other's triggers.
//
// Every property may be set at any time: before the body enters the world (its first physics step) it is
// kept and applied then. Moving the object's transform from code moves the body at the next step. While a
// step is pending on the world's thread (physics ahead), the getters read what its last write-back cached
// and a change waits for the step's write-back, so nothing read or set between frames races the step.
class Rigidbody2D final : public Component {
  public:
    enum class Type { Dynamic, Kinematic, Static };

    ~Rigidbody2D() override;
    void Awake() override;

    Type bodyType() const { return _type; }
    void SetBodyType(Type type);
    // World units per second.
    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // Multiplies the world's gravity for this body: 0 floats, 1 falls normally.
    float gravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);
    // Box2D's velocity damping, per second.
    float linearDamping() const { return _linearDamping; }
    void SetLinearDamping(float damping);
    float angularDamping() const { return _angularDamping; }
    void SetAngularDamping(float damping);
    // A bullet counts as a wall for fast round bodies (see TunnelGuard.h), so thin moving parts such as
    // rope segments are not passed through.
    bool bullet() const { return _bullet; }
    void SetBullet(bool bullet);
    bool freezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool freeze);

    // World position of the body and its angle about z in degrees (its object's, before it enters the world).
    Vec2 position() const;
    float rotation() const;
    // Mass from the colliders' densities; 0 before the body enters the world and for non-dynamic bodies.
    float mass() const;
    bool isInWorld() const { return _body != nullptr; }

  private:
    friend class PhysicsSystem;
    friend class Collider2D;
    template <class>
    friend class Roster;

    void Enter();
    void Leave();
    void SyncFromScene();
    void WriteBack(PoseWriter& writer);
    void RememberTransform();
    void CacheSettled();
    // Applies `change` to the body now, or after the write-back of a pending step; nothing outside the
    // world.
    template <class Change>
    void ChangeBody(Change change);

    PhysicsSystem* _system = nullptr;
    b2Body* _body = nullptr;
    Type _type = Type::Dynamic;
    Vec2 _velocity{0, 0};
    float _angularVelocity = 0;  // degrees per second
    float _gravityScale = 1;
    float _linearDamping = 0;
    float _angularDamping = 0;
    bool _bullet = false;
    bool _freezeRotation = false;
    // What the last sync or write-back left in the transform and the body: a difference in the transform
    // means code moved the object, a difference in the body means the step moved it.
    Vec3 _localPosition{0, 0, 0};
    Quat _localRotation{1, 0, 0, 0};
    float _bodyX = 0, _bodyY = 0, _bodyAngle = 0;
    // What the getters read while a step is pending: the body as its last write-back left it.
    struct Settled {
        Vec2 position{0, 0};
        float angle = 0;  // radians
        Vec2 velocity{0, 0};
        float angularVelocity = 0;  // radians per second
        float mass = 0;
    } _settled;
    // A static body: what its pose was last worked out from, so an unmoved hierarchy costs no matrices.
    TransformWatch _placed;
    int _rosterIndex = -1;
};

}  // namespace rw

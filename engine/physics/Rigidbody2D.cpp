/*
 * Ties an object to a Box2D body. Settings live in fields, which supply the definition when a sync
 * first finds the object active, and setters pass later changes on to the body. A sync compares
 * the transform with the values remembered from the last exchange and moves the body if code moved
 * the object; a write-back compares the body with them and moves the object if the step moved it.
 * RememberTransform therefore has to follow each exchange, or the next one would mistake its
 * result for a new move. While a step is pending, getters read _settled and setters queue their
 * Box2D calls.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Pose2D.h"

namespace rw {
namespace {

b2BodyType ToB2(Rigidbody2D::Type type) {
    switch (type) {
        case Rigidbody2D::Type::Kinematic:
            return b2_kinematicBody;
        case Rigidbody2D::Type::Static:
            return b2_staticBody;
        case Rigidbody2D::Type::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // A component that never awoke has no system, so there is nothing to leave.
    if (!_system) return;
    Leave();
    _system->bodies.Remove(this);
}

void Rigidbody2D::Awake() {
    _system = &PhysicsWorld::Of(scene()).system();
    _system->bodies.Add(this);
}

void Rigidbody2D::Enter() {
    const Pose2D pose = WorldPose(transform());
    // _body stays null here, so each later sync tries again until the pose is finite.
    if (!IsFinite(pose)) return;
    b2BodyDef def;
    def.type = ToB2(_type);
    def.position = pose.position;
    def.angle = pose.angle;
    def.linearVelocity = b2Vec2(_velocity.x, _velocity.y);
    // The field is in degrees and Box2D works in radians: 180 becomes about 3.14.
    def.angularVelocity = _angularVelocity * kDeg2Rad;
    def.gravityScale = _gravityScale;
    def.linearDamping = _linearDamping;
    def.angularDamping = _angularDamping;
    def.bullet = _bullet;
    def.fixedRotation = _freezeRotation;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    _body = _system->world().CreateBody(&def);
    RememberTransform();
    // The step may begin right after this sync, and the getters then read the cache before any
    // write-back has filled it.
    CacheSettled();
    _placed.Clear();

    // Colliders of this object that entered before the body stood on their own: they join it now.
    for (const auto& component : gameObject().components()) {
        auto* collider = dynamic_cast<Collider2D*>(component.get());
        if (collider && collider->_ownsBody) {
            collider->Leave();
            collider->Enter();
        }
    }
}

void Rigidbody2D::Leave() {
    if (!_body) return;
    // The fixtures go with the body; their colliders stand on their own again at the next step.
    for (b2Fixture* f = _body->GetFixtureList(); f; f = f->GetNext()) {
        // These pointers would dangle once DestroyBody frees the body.
        if (Collider2D* collider = ColliderOf(f)) collider->_body = nullptr;
    }
    // Has to come before DestroyBody, since it walks the body's contacts and fixtures.
    _system->WakeAround(*_body);
    _system->world().DestroyBody(_body);
    _body = nullptr;
}

// Stores the local transform, so a parent's move does not count as a move of this object. The
// body's values are read back from Box2D, not taken from the pose sent to it, because later checks
// compare them exactly.
void Rigidbody2D::RememberTransform() {
    _localPosition = transform().localPosition;
    _localRotation = transform().localRotation;
    const b2Transform& xf = _body->GetTransform();
    _bodyX = xf.p.x;
    _bodyY = xf.p.y;
    _bodyAngle = _body->GetAngle();
}

void Rigidbody2D::SyncFromScene() {
    const bool wanted = enabled && gameObject().activeInHierarchy();
    if (!_body) {
        if (wanted) Enter();
        return;
    }
    // An inactive object keeps its body, only disabled. The remembered values stay untouched
    // meanwhile, so a move made while inactive is noticed at the first sync after it is active
    // again.
    if (_body->IsEnabled() != wanted) _body->SetEnabled(wanted);
    if (!wanted) return;
    const Transform& t = transform();
    // Static bodies compare world poses, the others local ones. If a parent moves by 2 units, a
    // static child body follows it, while a dynamic one stays where it is in the world.
    if (_type == Type::Static) {
        // Unmoved hierarchy, unmoved pose: it is not worked out again.
        if (_placed.Unchanged(t)) return;
        _placed.Take(t);
        const Pose2D pose = WorldPose(t);
        // The hierarchy may change without moving the body, for example in z alone; then no
        // neighbour is woken.
        if (pose.position.x == _bodyX && pose.position.y == _bodyY && pose.angle == _bodyAngle) return;
        _body->SetTransform(pose.position, pose.angle);
        // Called after the move: the contact list still holds the neighbours of the old place, and
        // the query finds those at the new one.
        _system->WakeAround(*_body);
    } else {
        if (t.localPosition == _localPosition && t.localRotation == _localRotation) return;
        const Pose2D pose = WorldPose(t);
        _body->SetTransform(pose.position, pose.angle);
        // SetTransform does not wake a sleeping body, which would otherwise hang at its new place.
        _body->SetAwake(true);
    }
    RememberTransform();
}

void Rigidbody2D::WriteBack(PoseWriter& writer) {
    if (!_body) return;
    // Comes before the early returns, so that static and disabled bodies also have a current cache
    // for the next pending step.
    CacheSettled();
    if (_type == Type::Static || !_body->IsEnabled()) return;
    const b2Transform& xf = _body->GetTransform();
    const float angle = _body->GetAngle();
    if (xf.p.x == _bodyX && xf.p.y == _bodyY && angle == _bodyAngle) return;
    writer.Write(transform(), Pose2D{xf.p, angle});
    // Without this the next sync would see the pose just written as a move by code, and would set
    // and wake the body again.
    RememberTransform();
}

void Rigidbody2D::CacheSettled() {
    _settled.position = FromB2(_body->GetPosition());
    _settled.angle = _body->GetAngle();
    _settled.velocity = FromB2(_body->GetLinearVelocity());
    _settled.angularVelocity = _body->GetAngularVelocity();
    _settled.mass = _body->GetMass();
}

template <class Change>
void Rigidbody2D::ChangeBody(Change change) {
    // Nothing is lost without a body: the setters have already stored the value in a field that
    // Enter reads.
    if (!_body) return;
    if (!_system->pending()) {
        change(*this);
        return;
    }
    // By the time the queue runs, the component may be destroyed or its body gone, so it is held
    // by a Ref and both are checked.
    _system->WhenSettled([body = Ref<Rigidbody2D>(this), change] {
        if (Rigidbody2D* b = body.Get(); b && b->_body) change(*b);
    });
}

void Rigidbody2D::SetBodyType(Type type) {
    _type = type;
    _placed.Clear();  // a body that moved while dynamic is put back where its object is at the next step
    ChangeBody([type](Rigidbody2D& b) {
        b._body->SetType(ToB2(type));
        // Takes the present transform and body pose as the new baseline, so a change of type alone
        // does not look like a move.
        b.RememberTransform();
    });
}

Vec2 Rigidbody2D::velocity() const {
    // The field holds the last value set, not what the simulation made of it, so it answers only
    // while there is no body.
    if (!_body) return _velocity;
    return _system->pending() ? _settled.velocity : FromB2(_body->GetLinearVelocity());
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    _velocity = velocity;
    // Lets a getter return the new value at once, although a pending step delays the change to the
    // body itself.
    if (_body) _settled.velocity = velocity;
    ChangeBody([velocity](Rigidbody2D& b) { b._body->SetLinearVelocity(ToB2(velocity)); });
}

float Rigidbody2D::angularVelocity() const {
    if (!_body) return _angularVelocity;
    return (_system->pending() ? _settled.angularVelocity : _body->GetAngularVelocity()) * kRad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    _angularVelocity = degreesPerSecond;
    // The cache keeps Box2D's radians; the getter converts back to degrees.
    if (_body) _settled.angularVelocity = degreesPerSecond * kDeg2Rad;
    ChangeBody(
        [degreesPerSecond](Rigidbody2D& b) { b._body->SetAngularVelocity(degreesPerSecond * kDeg2Rad); });
}

void Rigidbody2D::SetGravityScale(float scale) {
    _gravityScale = scale;
    ChangeBody([scale](Rigidbody2D& b) {
        b._body->SetGravityScale(scale);
        // A sleeping body would not notice the new gravity.
        b._body->SetAwake(true);
    });
}

void Rigidbody2D::SetLinearDamping(float damping) {
    _linearDamping = damping;
    ChangeBody([damping](Rigidbody2D& b) { b._body->SetLinearDamping(damping); });
}

void Rigidbody2D::SetAngularDamping(float damping) {
    _angularDamping = damping;
    ChangeBody([damping](Rigidbody2D& b) { b._body->SetAngularDamping(damping); });
}

void Rigidbody2D::SetBullet(bool bullet) {
    _bullet = bullet;
    ChangeBody([bullet](Rigidbody2D& b) { b._body->SetBullet(bullet); });
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    _freezeRotation = freeze;
    // When this flag changes, Box2D also sets the angular velocity to 0, so a released body starts
    // without its former spin.
    ChangeBody([freeze](Rigidbody2D& b) { b._body->SetFixedRotation(freeze); });
}

Vec2 Rigidbody2D::position() const {
    // Once there is a body it gives the answer, so a transform moved by code shows here only after
    // the next sync.
    if (_body) return _system->pending() ? _settled.position : FromB2(_body->GetPosition());
    const Vec3 p = transform().position();
    return Vec2(p.x, p.y);
}

float Rigidbody2D::rotation() const {
    // Box2D does not wrap its angle: a body that started at 0 and made one and a half turns reads
    // 540.
    if (_body) return (_system->pending() ? _settled.angle : _body->GetAngle()) * kRad2Deg;
    return WorldPose(transform()).angle * kRad2Deg;
}

float Rigidbody2D::mass() const {
    if (!_body) return 0.0f;
    return _system->pending() ? _settled.mass : _body->GetMass();
}

}  // namespace rw

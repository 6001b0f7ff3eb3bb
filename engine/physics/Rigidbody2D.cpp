#include "engine/physics/Rigidbody2D.h"

#include "engine/core/GameObject.h"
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
    if (!IsFinite(pose)) return;
    b2BodyDef def;
    def.type = ToB2(_type);
    def.position = pose.position;
    def.angle = pose.angle;
    def.linearVelocity = b2Vec2(_velocity.x, _velocity.y);
    def.angularVelocity = _angularVelocity * kDeg2Rad;
    def.gravityScale = _gravityScale;
    def.linearDamping = _linearDamping;
    def.angularDamping = _angularDamping;
    def.bullet = _bullet;
    def.fixedRotation = _freezeRotation;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    _body = _system->world.CreateBody(&def);
    RememberTransform();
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
        if (Collider2D* collider = ColliderOf(f)) collider->_body = nullptr;
    }
    _system->WakeAround(*_body);
    _system->world.DestroyBody(_body);
    _body = nullptr;
}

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
    if (_body->IsEnabled() != wanted) _body->SetEnabled(wanted);
    if (!wanted) return;
    const Transform& t = transform();
    if (_type == Type::Static) {
        // Unmoved hierarchy, unmoved pose: it is not worked out again.
        if (_placed.Unchanged(t)) return;
        _placed.Take(t);
        const Pose2D pose = WorldPose(t);
        if (pose.position.x == _bodyX && pose.position.y == _bodyY && pose.angle == _bodyAngle) return;
        _body->SetTransform(pose.position, pose.angle);
        _system->WakeAround(*_body);
    } else {
        if (t.localPosition == _localPosition && t.localRotation == _localRotation) return;
        const Pose2D pose = WorldPose(t);
        _body->SetTransform(pose.position, pose.angle);
        _body->SetAwake(true);
    }
    RememberTransform();
}

void Rigidbody2D::WriteBack(PoseWriter& writer) {
    if (!_body || _type == Type::Static || !_body->IsEnabled()) return;
    const b2Transform& xf = _body->GetTransform();
    const float angle = _body->GetAngle();
    if (xf.p.x == _bodyX && xf.p.y == _bodyY && angle == _bodyAngle) return;
    writer.Write(transform(), Pose2D{xf.p, angle});
    RememberTransform();
}

// Between frames a step may still be running on the physics thread (see Application::SetPhysicsAhead):
// whatever reads or changes the body from outside the frame waits for it.
b2Body* Rigidbody2D::Settled() const {
    if (_body) PhysicsWorld::Of(scene()).FinishStep();
    return _body;
}

void Rigidbody2D::SetBodyType(Type type) {
    _type = type;
    _placed.Clear();  // a body that moved while dynamic is put back where its object is at the next step
    if (!Settled()) return;
    _body->SetType(ToB2(type));
    RememberTransform();
}

Vec2 Rigidbody2D::velocity() const {
    return Settled() ? FromB2(_body->GetLinearVelocity()) : _velocity;
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    _velocity = velocity;
    if (Settled()) _body->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
    return Settled() ? _body->GetAngularVelocity() * kRad2Deg : _angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    _angularVelocity = degreesPerSecond;
    if (Settled()) _body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::SetGravityScale(float scale) {
    _gravityScale = scale;
    if (!Settled()) return;
    _body->SetGravityScale(scale);
    _body->SetAwake(true);
}

void Rigidbody2D::SetLinearDamping(float damping) {
    _linearDamping = damping;
    if (Settled()) _body->SetLinearDamping(damping);
}

void Rigidbody2D::SetAngularDamping(float damping) {
    _angularDamping = damping;
    if (Settled()) _body->SetAngularDamping(damping);
}

void Rigidbody2D::SetBullet(bool bullet) {
    _bullet = bullet;
    if (Settled()) _body->SetBullet(bullet);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    _freezeRotation = freeze;
    if (Settled()) _body->SetFixedRotation(freeze);
}

Vec2 Rigidbody2D::position() const {
    if (Settled()) return FromB2(_body->GetPosition());
    const Vec3 p = transform().position();
    return Vec2(p.x, p.y);
}

float Rigidbody2D::rotation() const {
    return (Settled() ? _body->GetAngle() : WorldPose(transform()).angle) * kRad2Deg;
}

float Rigidbody2D::mass() const {
    return Settled() ? _body->GetMass() : 0.0f;
}

}  // namespace rw

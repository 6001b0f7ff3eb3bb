/*
 * Keeps a collider's Box2D fixtures in step with its scene object. Awake registers with the
 * physics system, and SyncFromScene then decides whether to leave the world, move the collider's
 * own static body or rebuild through Leave and Enter. The fixtures sit either on the object's
 * Rigidbody2D body or on a static body made here, and _ownsBody records which, so that Leave
 * destroys only what belongs to this collider.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Pose2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace rw {

Collider2D::~Collider2D() {
    // Without Awake there is no system to leave.
    if (!_system) return;
    Leave();
    _system->colliders.Remove(this);
}

void Collider2D::Awake() {
    _system = &PhysicsWorld::Of(scene()).system();
    _order = _system->NextOrder();
    _system->colliders.Add(this);
}

void Collider2D::Enter() {
    _refit = false;
    const Transform& t = transform();
    Rigidbody2D* rigidbody = gameObject().GetComponent<Rigidbody2D>();
    if (rigidbody && rigidbody->_body) {
        _body = rigidbody->_body;
        _ownsBody = false;
    } else {
        const Pose2D pose = WorldPose(t);
        // _body stays null here, so the next SyncFromScene on an active collider tries to enter
        // again.
        if (!IsFinite(pose)) return;
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = pose.position;
        def.angle = pose.angle;
        _body = _system->world().CreateBody(&def);
        _ownsBody = true;
        _followedX = pose.position.x;
        _followedY = pose.position.y;
        _followedAngle = pose.angle;
        _placed.Take(t);
    }
    _fittedScale = t.lossyScale();

    b2FixtureDef def;
    def.density = density;
    def.friction = friction;
    def.restitution = restitution;
    def.isSensor = isTrigger;
    def.filter.categoryBits = categoryBits;
    def.filter.maskBits = maskBits;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    _multiPart = CreateFixtures(*_body, def, Vec2(_fittedScale.x, _fittedScale.y)) > 1;
    _system->WakeAround(*_body);
}

void Collider2D::Leave() {
    if (!_body) return;
    // Called while the fixtures are still in place; Enter calls it once they exist.
    _system->WakeAround(*_body);
    if (_ownsBody) {
        _system->world().DestroyBody(_body);
    } else {
        b2Fixture* f = _body->GetFixtureList();
        while (f) {
            // DestroyFixture frees f, so the next pointer is read first.
            b2Fixture* next = f->GetNext();
            if (ColliderOf(f) == this) _body->DestroyFixture(f);
            f = next;
        }
    }
    _body = nullptr;
    _ownsBody = false;
}

void Collider2D::SyncFromScene() {
    if (!(enabled && gameObject().activeInHierarchy())) {
        Leave();
        return;
    }
    const Transform& t = transform();
    // A static body whose hierarchy has not moved keeps its pose and scale: nothing to work out again.
    if (_body && !_refit && _ownsBody && _placed.Unchanged(t)) return;
    if (_body && !_refit && t.lossyScale() == _fittedScale) {
        // Fixtures on a rigidbody's body move with it, so an unchanged scale leaves nothing to do.
        if (!_ownsBody) return;
        // Taken even when the pose proves equal, so the next sync can return at the cheaper check
        // above.
        _placed.Take(t);
        const Pose2D pose = WorldPose(t);
        if (pose.position.x == _followedX && pose.position.y == _followedY && pose.angle == _followedAngle)
            return;
        _body->SetTransform(pose.position, pose.angle);
        _followedX = pose.position.x;
        _followedY = pose.position.y;
        _followedAngle = pose.angle;
        _system->WakeAround(*_body);
        return;
    }
    // Reached when outside the world, after Refit or on a change of scale, z included; Leave does
    // nothing without a body.
    Leave();
    Enter();
}

bool Collider2D::TakesPart() const {
    return !IsDestroying() && !gameObject().IsDestroying() && isActiveAndEnabled();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (!_body || _ownsBody) return nullptr;
    return reinterpret_cast<Rigidbody2D*>(_body->GetUserData().pointer);
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    if (!_body) return false;
    _system->Settle();  // a query: it waits for a step in flight, and writes nothing back
    for (b2Fixture* f = _body->GetFixtureList(); f; f = f->GetNext()) {
        // A shared body may carry other colliders' fixtures, so only this one's count.
        if (ColliderOf(f) == this && f->TestPoint(ToB2(worldPoint))) return true;
    }
    return false;
}

}  // namespace rw

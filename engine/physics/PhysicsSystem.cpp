/*
 * Keeps one Box2D world in step with a scene: changed transforms go into the registered bodies,
 * colliders and ropes before a step, and results come back out after it. Sensor contacts met while
 * Box2D runs are only queued as ids; DispatchTriggerEvents later sorts them and calls the
 * components. Two flags guard a step on the background thread: _inFlight bars access to Box2D
 * until Settle has waited for the thread, and _pending lasts until the results are written back.
 * Changes asked for while _pending is set collect in _waiting.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/BackgroundJob.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Pose2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Rope.h"

namespace rw {
namespace {

// Box2D's own world gravity is ours: (0, -9.81).
constexpr float kGravity = -9.81f;

// The smaller index takes the high half, so the key does not depend on argument order: indices 7
// and 3 give (3 << 32) | 7 either way round.
uint64_t PairKey(const Collider2D& a, const Collider2D& b) {
    const uint32_t x = a.Id().index, y = b.Id().index;
    return x < y ? (uint64_t{x} << 32) | y : (uint64_t{y} << 32) | x;
}

// Calls OnTriggerEnter2D(other) on the enabled components of `object` that are not being destroyed.
// Indexing, not iterators: a callback may add components to the object.
void Deliver(GameObject& object, Collider2D& other) {
    const auto& components = object.components();
    // Counted once, so a component added by a callback does not hear the enter that created it.
    const size_t count = components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components[i].get();
        if (c->enabled && !c->IsDestroying()) c->OnTriggerEnter2D(other);
    }
}

}  // namespace

PhysicsSystem::PhysicsSystem() : _world(b2Vec2(0.0f, kGravity)) {
    _world.SetContactListener(this);
}

PhysicsSystem::~PhysicsSystem() {
    _world.SetContactListener(nullptr);
}

// Tests _inFlight, not _pending: after Settle the world may be read again although its results are
// still to be written back.
void PhysicsSystem::Checked() const {
    RW_ASSERT(!_inFlight && "Box2D touched while a step is in flight");
}

// A step that Settle has already waited for is still pending, so a change asked for then is queued
// too and cannot alter results before they reach the scene.
void PhysicsSystem::WhenSettled(std::function<void()> change) {
    if (_pending) {
        _waiting.push_back(std::move(change));
    } else {
        change();
    }
}

void PhysicsSystem::Settle() {
    if (!_inFlight) return;
    _thread->Wait();
    _inFlight = false;
}

void PhysicsSystem::SyncFromScene() {
    Checked();
    // Bodies first, so that the colliders entering after them find their body.
    for (Rigidbody2D* body : bodies.items())
        body->SyncFromScene();
    for (Collider2D* collider : colliders.items())
        collider->SyncFromScene();
    for (Rope* rope : ropes.items())
        rope->SyncFromScene();
}

void PhysicsSystem::WriteBack() {
    Checked();
    // One writer serves the whole pass, so the parent matrix it keeps is shared by consecutive
    // siblings and is not carried over to a later step.
    PoseWriter writer;
    for (Rigidbody2D* body : bodies.items())
        body->WriteBack(writer);
    for (Rope* rope : ropes.items())
        rope->WriteBack();
}

void PhysicsSystem::WakeAround(b2Body& body) {
    for (b2ContactEdge* e = body.GetContactList(); e; e = e->next)
        e->other->SetAwake(true);
    if (!body.IsEnabled()) return;  // a disabled body has no place in the broad phase
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* fixture) override {
            b2Body* b = fixture->GetBody();
            if (b->GetType() != b2_staticBody) b->SetAwake(true);
            return true;
        }
    } waker;
    // A chain shape has one child per edge, each with its own box, so every child needs its own
    // query.
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child)
            world().QueryAABB(&waker, f->GetAABB(child));
    }
}

// Box2D calls this inside the step, which may be on the background thread, so it records the pair
// and calls no component.
void PhysicsSystem::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (!fa->IsSensor() && !fb->IsSensor()) return;
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return;
    if ((a->_multiPart || b->_multiPart) && !CountPartTouch(*a, *b, +1)) return;
    // The trigger comes first; of two triggers, the older.
    const bool aFirst = fa->IsSensor() && (!fb->IsSensor() || a->_order < b->_order);
    Collider2D* trigger = aFirst ? a : b;
    Collider2D* other = aFirst ? b : a;
    // The orders are copied along with the ids, so sorting needs no lookup of colliders that may
    // be gone by then.
    _enters.push_back(TriggerEnter{trigger->Id(), other->Id(), trigger->_order, other->_order});
}

// Box2D also calls this outside a step, when a touching fixture or body is destroyed, which keeps
// the part counts balanced.
void PhysicsSystem::EndContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (!fa->IsSensor() && !fb->IsSensor()) return;
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (a && b && (a->_multiPart || b->_multiPart)) CountPartTouch(*a, *b, -1);
}

// Returns true only for the touch that raises a pair's count from 0 to 1. Changes of +1, +1, -1,
// +1 give counts 1, 2, 1, 2 and a single enter; the pair can enter again only once the count has
// dropped to 0 and its entry is erased.
bool PhysicsSystem::CountPartTouch(Collider2D& a, Collider2D& b, int delta) {
    const uint64_t key = PairKey(a, b);
    if (delta > 0) return ++_partTouches[key] == 1;
    auto it = _partTouches.find(key);
    if (it != _partTouches.end() && --it->second <= 0) _partTouches.erase(it);
    return false;
}

void PhysicsSystem::DispatchTriggerEvents() {
    Checked();  // the enters are the step's
    if (_enters.empty()) return;
    // The swap empties _enters before any callback runs, so contacts recorded meanwhile wait for
    // the next dispatch and do not disturb this loop.
    _dispatching.swap(_enters);
    // Makes delivery independent of the order in which Box2D found the contacts: order pairs
    // (5,9), (2,7), (5,1) are delivered as (2,7), (5,1), (5,9).
    std::sort(_dispatching.begin(), _dispatching.end(), [](const TriggerEnter& x, const TriggerEnter& y) {
        return x.triggerOrder != y.triggerOrder ? x.triggerOrder < y.triggerOrder
                                                : x.otherOrder < y.otherOrder;
    });
    for (const TriggerEnter& e : _dispatching) {
        // Handles, not the pointers of the step: an earlier callback may have destroyed either side.
        auto* trigger = static_cast<Collider2D*>(ObjectRegistry::Find(e.trigger));
        auto* other = static_cast<Collider2D*>(ObjectRegistry::Find(e.other));
        if (!trigger || !other || !trigger->TakesPart() || !other->TakesPart()) continue;
        Deliver(trigger->gameObject(), *other);
        // The first delivery may have disabled or destroyed either collider; then the other object
        // hears nothing.
        if (!trigger->TakesPart() || !other->TakesPart()) continue;
        Deliver(other->gameObject(), *trigger);
    }
    _dispatching.clear();
}

Collider2D* PhysicsSystem::Pick(Vec2 worldPoint) {
    struct Picker : b2QueryCallback {
        b2Vec2 point;
        Collider2D* best = nullptr;
        float bestZ = 0;
        bool ReportFixture(b2Fixture* fixture) override {
            Collider2D* c = ColliderOf(fixture);
            // The query only compares bounding boxes, so TestPoint decides whether the shape
            // really contains the point. It comes last, after the cheaper tests.
            if (!c || !c->pointerTarget || c == best || !c->TakesPart() || !fixture->TestPoint(point))
                return true;
            const float z = c->transform().position().z;
            // Testing !best first lets a collider at negative z win over the initial bestZ of 0.
            // With equal z, order 9 beats order 4 whichever is reported first.
            if (!best || z > bestZ || (z == bestZ && c->_order > best->_order)) {
                best = c;
                bestZ = z;
            }
            return true;
        }
    } picker;
    picker.point = ToB2(worldPoint);
    b2AABB box;
    box.lowerBound = picker.point - b2Vec2(b2_linearSlop, b2_linearSlop);
    box.upperBound = picker.point + b2Vec2(b2_linearSlop, b2_linearSlop);
    world().QueryAABB(&picker, box);
    return picker.best;
}

}  // namespace rw

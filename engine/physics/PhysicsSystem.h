#pragma once

// The Box2D side of a scene's physics world. Included only by the physics sources: the game never sees Box2D.

#include <box2d/box2d.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/TunnelGuard.h"

namespace rw {

class BackgroundJob;
class Collider2D;
class Rigidbody2D;
class Rope;

// The components of one kind that are in a world. Each keeps its own index in the list (`_rosterIndex`),
// so adding and removing are O(1); removal moves the last entry into the hole.
template <class T>
class Roster {
  public:
    void Add(T* item) {
        item->_rosterIndex = static_cast<int>(_items.size());
        _items.push_back(item);
    }
    void Remove(T* item) {
        const int i = item->_rosterIndex;
        if (i < 0) return;
        _items[i] = _items.back();
        _items[i]->_rosterIndex = i;
        _items.pop_back();
        item->_rosterIndex = -1;
    }
    const std::vector<T*>& items() const { return _items; }

  private:
    std::vector<T*> _items;
};

// A sensor contact that began during a step, copied out of Box2D: contacts live for one step only.
struct TriggerEnter {
    ObjectId trigger;
    ObjectId other;
    uint64_t triggerOrder;
    uint64_t otherOrder;
};

// While a step runs on the world's thread (PhysicsWorld::BeginStep), nothing else may touch Box2D. That
// rule is kept here rather than by the callers: every Box2D call outside the step goes through world()
// or follows Checked(), both of which assert that no step is in flight. From BeginStep to the write-back
// of its results the step is pending: the components' getters read what the last write-back cached, and
// their changes wait in WhenSettled until the write-back is done.
class PhysicsSystem final : public b2ContactListener {
  public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    // The Box2D world, for everything but the step itself.
    b2World& world() {
        Checked();
        return _world;
    }
    // Asserts that no step is in flight, before a call on the world's bodies, fixtures or joints.
    void Checked() const;
    // A step was begun and its results are not written back yet.
    bool pending() const { return _pending; }
    // Runs `change` now, or once the pending step is written back (changes run in the order asked).
    void WhenSettled(std::function<void()> change);
    // Waits for a step in flight to end, without writing it back: Box2D may be read and queried again,
    // and what the scene sees stays as it was.
    void Settle();

    Roster<Rigidbody2D> bodies;
    Roster<Collider2D> colliders;
    Roster<Rope> ropes;
    TunnelGuard tunnelGuard;

    // Stages of PhysicsWorld::Step.
    void SyncFromScene();
    void WriteBack();
    void DispatchTriggerEvents();
    Collider2D* Pick(Vec2 worldPoint);

    // A number that grows with every component that joins: the creation order of triggers and picks.
    uint64_t NextOrder() { return ++_lastOrder; }
    // Wakes every body that touches or overlaps `body`'s fixtures: Box2D leaves sleeping bodies asleep when a
    // static body moves or goes, and they would hang in the air.
    void WakeAround(b2Body& body);

  private:
    friend class PhysicsWorld;

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    // For colliders made of several Box2D parts (chains), only the first touching part of a pair enters.
    bool CountPartTouch(Collider2D& a, Collider2D& b, int delta);

    std::vector<TriggerEnter> _enters;
    std::vector<TriggerEnter> _dispatching;
    std::unordered_map<uint64_t, int> _partTouches;  // per pair of multi-part colliders: touching parts
    uint64_t _lastOrder = 0;

    b2World _world;
    bool _inFlight = false;
    bool _pending = false;
    std::vector<std::function<void()>> _waiting;
    // The world's thread, made for the first step begun; declared last, so that it ends (waiting for its
    // step) before the world goes.
    std::unique_ptr<BackgroundJob> _thread;
};

// The collider a fixture belongs to, or nullptr for fixtures of no collider (rope segments).
inline Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

inline b2Vec2 ToB2(Vec2 v) {
    return b2Vec2(v.x, v.y);
}
inline Vec2 FromB2(const b2Vec2& v) {
    return Vec2(v.x, v.y);
}

}  // namespace rw

#include "engine/physics/TunnelGuard.h"

#include <algorithm>
#include <cstdint>

namespace rw {

namespace {

// Room left between a body put back and the surface it would have crossed.
constexpr float kGap = 0.005f;
// A body's first solid circle, or nullptr when it has none.
const b2Fixture* RoundFixture(const b2Body& body) {
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        if (!f->IsSensor() && f->GetType() == b2Shape::e_circle) return f;
    }
    return nullptr;
}

// Box2D's own rule for whether two fixtures' filters let them touch.
bool FiltersCollide(const b2Filter& a, const b2Filter& b) {
    if (a.groupIndex == b.groupIndex && a.groupIndex != 0) return a.groupIndex > 0;
    return (a.maskBits & b.categoryBits) != 0 && (a.categoryBits & b.maskBits) != 0;
}

// Whether a ray that hit a one-sided edge did so on its solid face, the right of its direction (walls let
// bodies through from behind, so a centre crossing from there is no tunnel).
bool SolidFace(const b2EdgeShape& edge, const b2Rot& rotation, const b2Vec2& normal) {
    if (!edge.m_oneSided) return true;
    const b2Vec2 d = b2Mul(rotation, edge.m_vertex2 - edge.m_vertex1);
    return b2Dot(b2Vec2(d.y, -d.x), normal) > 0.0f;
}

// The same for the surface a ray hit at `point`: for a chain, the child edge nearest the point.
bool HitsSolidFace(const b2Fixture& fixture, const b2Vec2& point, const b2Vec2& normal) {
    const b2Shape* shape = fixture.GetShape();
    const b2Transform& xf = fixture.GetBody()->GetTransform();
    if (shape->GetType() == b2Shape::e_edge)
        return SolidFace(*static_cast<const b2EdgeShape*>(shape), xf.q, normal);
    if (shape->GetType() != b2Shape::e_chain) return true;
    const auto* chain = static_cast<const b2ChainShape*>(shape);
    const b2Vec2 local = b2MulT(xf, point);
    if (chain->GetChildCount() == 0) return true;
    b2EdgeShape edge, nearest;
    chain->GetChildEdge(&nearest, 0);
    float best = b2_maxFloat;
    for (int32 i = 0; i < chain->GetChildCount(); ++i) {
        chain->GetChildEdge(&edge, i);
        const b2Vec2 ab = edge.m_vertex2 - edge.m_vertex1;
        const float length2 = b2Dot(ab, ab);
        const float t =
            length2 > 0.0f ? b2Clamp(b2Dot(local - edge.m_vertex1, ab) / length2, 0.0f, 1.0f) : 0.0f;
        const float distance2 = b2DistanceSquared(local, edge.m_vertex1 + t * ab);
        if (distance2 < best) {
            best = distance2;
            nearest = edge;
        }
    }
    return SolidFace(nearest, xf.q, normal);
}

// Whether `fixture` is a wall for the round fixture `self`: solid, of a static or kinematic body or a
// bullet, and let touch it by the filters.
bool IsWallFor(const b2Fixture& fixture, const b2Fixture& self) {
    const b2Body* body = fixture.GetBody();
    if (fixture.IsSensor() || body == self.GetBody()) return false;
    if (!FiltersCollide(fixture.GetFilterData(), self.GetFilterData())) return false;
    return body->GetType() != b2_dynamicBody || body->IsBullet();
}

using Crossing = TunnelGuard::Crossing;

// Traces a body's path in one step through one child shape of a wall fixture. Static walls stand still, so
// the path is traced as it is. A wall that moved in the step (a kinematic body, a rope part) is traced
// against the path as seen from the wall: the start is carried along with the wall's own move, so that a
// wall stepping onto a body counts as the body stepping into the wall.
// `before` is where the wall's body was before the step, or nullptr when it stood still.
void Trace(const b2Fixture& wall, int child, const b2Fixture& self, const b2Vec2& from, const b2Vec2& to,
           const b2Transform* before, Crossing& crossing) {
    if (!IsWallFor(wall, self)) return;
    b2Vec2 start = from;
    if (before) start = b2Mul(wall.GetBody()->GetTransform(), b2MulT(*before, from));
    b2RayCastInput input{start, to, 1.0f};
    b2RayCastOutput output;
    if (!wall.RayCast(&output, input, child)) return;
    const b2Vec2 at = start + output.fraction * (to - start);
    if (!HitsSolidFace(wall, at, output.normal)) return;
    crossing.Keep(at, output.normal, b2Distance(at, to));
}

}  // namespace

void TunnelGuard::MovedWalls::Clear() {
    _walls.clear();
}

void TunnelGuard::MovedWalls::Add(const b2Body* body, const b2Transform& before) {
    _walls.emplace_back(body, before);
}

void TunnelGuard::MovedWalls::Sort() {
    std::sort(_walls.begin(), _walls.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

const b2Transform* TunnelGuard::MovedWalls::Before(const b2Body* body) const {
    auto it = std::lower_bound(_walls.begin(), _walls.end(), body,
                               [](const auto& entry, const b2Body* key) { return entry.first < key; });
    return it != _walls.end() && it->first == body ? &it->second : nullptr;
}

void TunnelGuard::Record(b2World& world) {
    _tracked.clear();
    _walls.clear();
    _moved.Clear();
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        if (!b->IsEnabled()) continue;
        const bool dynamic = b->GetType() == b2_dynamicBody;
        if (!dynamic || b->IsBullet()) _walls.push_back(b);
        if (b->GetType() == b2_kinematicBody || b->IsBullet()) _moved.Add(b, b->GetTransform());
        if (!dynamic || !b->IsAwake()) continue;
        if (const b2Fixture* round = RoundFixture(*b))
            _tracked.push_back({b, round, b->GetPosition(), round->GetShape()->m_radius});
    }
    _moved.Sort();
    IndexTracked();
}

// Open addressing over the bodies' addresses: the walls' contacts look their bodies up in constant time.
size_t TunnelGuard::SlotOf(const b2Body* body) const {
    const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(body));
    return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & (_slots.size() - 1);
}

void TunnelGuard::IndexTracked() {
    size_t size = 16;
    while (size < 2 * _tracked.size())
        size *= 2;
    _slots.assign(size, kNoSlot);
    for (size_t i = 0; i < _tracked.size(); ++i) {
        size_t slot = SlotOf(_tracked[i].body);
        while (_slots[slot] != kNoSlot)
            slot = (slot + 1) & (size - 1);
        _slots[slot] = static_cast<int>(i);
    }
}

int TunnelGuard::FindTracked(const b2Body* body) const {
    for (size_t slot = SlotOf(body);; slot = (slot + 1) & (_slots.size() - 1)) {
        const int i = _slots[slot];
        if (i == kNoSlot || _tracked[static_cast<size_t>(i)].body == body) return i;
    }
}

void TunnelGuard::Correct(b2World& /*world*/) {
    if (_tracked.empty()) return;
    std::vector<Crossing>& crossings = _crossings;
    crossings.assign(_tracked.size(), Crossing{});
    // Every wall a body's path could have crossed is in contact with it now: at the end of a step Box2D gives
    // each moved body a broad-phase box covering its whole sweep (start and end) and makes a contact for
    // every shape whose box overlaps it. So the contacts are all there is to trace, fast or slow. They are
    // walked from the walls' side: a crowd has far more contacts between balls than with walls, and those
    // are never read.
    for (const b2Body* wall : _walls) {
        const b2ContactEdge* edge = wall->GetContactList();
        if (!edge) continue;
        const b2Transform* before = wall->GetType() != b2_staticBody ? _moved.Before(wall) : nullptr;
        for (; edge; edge = edge->next) {
            const b2Body* other = edge->other;
            if (other->GetType() != b2_dynamicBody) continue;
            const int i = FindTracked(other);
            if (i == kNoSlot) continue;
            const Tracked& tracked = _tracked[static_cast<size_t>(i)];
            const b2Contact& c = *edge->contact;
            const bool wallIsA = c.GetFixtureA()->GetBody() == wall;
            const b2Fixture& fixture = *(wallIsA ? c.GetFixtureA() : c.GetFixtureB());
            const int child = wallIsA ? c.GetChildIndexA() : c.GetChildIndexB();
            Trace(fixture, child, *tracked.fixture, tracked.from, other->GetPosition(), before,
                  crossings[static_cast<size_t>(i)]);
        }
    }

    // Bodies are put back in the world's body order: each move goes into Box2D's broad phase, whose order
    // makes the next step's new contacts. Their addresses would be no order at all: they follow the heap, so
    // an unrelated allocation elsewhere could change how a level plays.
    _stopping.clear();
    for (size_t i = 0; i < _tracked.size(); ++i) {
        if (crossings[i].hit) _stopping.push_back(i);
    }
    for (const size_t i : _stopping) {
        const Crossing& crossing = crossings[i];
        b2Body& body = *_tracked[i].body;
        body.SetTransform(crossing.point + (_tracked[i].radius + kGap) * crossing.normal, body.GetAngle());
        b2Vec2 v = body.GetLinearVelocity();
        const float into = b2Dot(v, crossing.normal);
        if (into < 0.0f) v -= into * crossing.normal;
        body.SetLinearVelocity(v);
        ++_stopped;
    }
    _tracked.clear();
}

}  // namespace rw

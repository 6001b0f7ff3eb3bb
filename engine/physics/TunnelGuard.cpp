#include "engine/physics/TunnelGuard.h"

#include <algorithm>

namespace rw {

namespace {

// Room left between a body put back and the surface it would have crossed.
constexpr float kGap = 0.005f;
// How far around a fast body's path moving walls are looked for: more than a rope part or a sliding tile
// moves in one step.
constexpr float kMovedWallReach = 0.5f;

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

// The nearest wall surface along a body's path in one step. Static walls stand still, so the path is traced
// as it is. A wall that moved in the step (a kinematic body, a rope part) is traced against the path as seen
// from the wall: the start is carried along with the wall's own move, so that a wall stepping onto a body
// counts as the body stepping into the wall.
class NearestWall final : public b2RayCastCallback {
  public:
    NearestWall(const b2Fixture& self, const TunnelGuard::MovedWalls& moved) : _self(self), _moved(moved) {}

    // Static walls over the whole world.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        if (fixture->GetBody()->GetType() != b2_staticBody) return -1.0f;
        if (!IsWallFor(*fixture, _self) || !HitsSolidFace(*fixture, point, normal)) return -1.0f;
        hit = true;
        this->point = point;
        this->normal = normal;
        _nearest = fraction;
        return fraction;  // keep only nearer hits from here on
    }

    // One child shape of a wall fixture.
    void Trace(const b2Fixture& wall, int child, const b2Vec2& from, const b2Vec2& to) {
        if (!IsWallFor(wall, _self)) return;
        b2Vec2 start = from;
        const b2Body* body = wall.GetBody();
        if (body->GetType() != b2_staticBody) {
            if (const b2Transform* before = _moved.Before(body))
                start = b2Mul(body->GetTransform(), b2MulT(*before, from));
        }
        b2RayCastInput input{start, to, 1.0f};
        b2RayCastOutput output;
        if (!wall.RayCast(&output, input, child)) return;
        const b2Vec2 at = start + output.fraction * (to - start);
        if (!HitsSolidFace(wall, at, output.normal)) return;
        const float along = b2Distance(at, to);
        if (hit && along <= _remaining) return;  // a nearer crossing is known
        hit = true;
        point = at;
        normal = output.normal;
        _remaining = along;
    }

    // Only among the walls the body is in contact with: a slow body can only cross a wall it overlaps.
    void AmongContacts(const b2Body& body, const b2Vec2& from, const b2Vec2& to) {
        for (const b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) {
            const b2Contact& c = *edge->contact;
            const bool selfIsA = c.GetFixtureA()->GetBody() == &body;
            const b2Fixture* other = selfIsA ? c.GetFixtureB() : c.GetFixtureA();
            Trace(*other, selfIsA ? c.GetChildIndexB() : c.GetChildIndexA(), from, to);
        }
    }

    // After a whole-world trace: the distance from the crossing found to the end of the path.
    void KeepWorldHit(const b2Vec2& from, const b2Vec2& to) {
        if (hit) _remaining = (1.0f - _nearest) * b2Distance(from, to);
    }

    bool hit = false;
    b2Vec2 point{0, 0};
    b2Vec2 normal{0, 0};

  private:
    const b2Fixture& _self;
    const TunnelGuard::MovedWalls& _moved;
    float _nearest = 1.0f;
    float _remaining = 0.0f;
};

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
    _moved.Clear();
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
        if (b->GetType() == b2_kinematicBody || b->IsBullet()) _moved.Add(b, b->GetTransform());
        if (b->GetType() != b2_dynamicBody || !b->IsAwake()) continue;
        if (const b2Fixture* round = RoundFixture(*b))
            _tracked.push_back({b, round, b->GetPosition(), round->GetShape()->m_radius});
    }
    _moved.Sort();
}

void TunnelGuard::Correct(b2World& world) {
    // Moving walls near a fast body's path.
    struct Near final : b2QueryCallback {
        NearestWall* wall = nullptr;
        b2Vec2 from, to;
        bool ReportFixture(b2Fixture* fixture) override {
            if (fixture->GetBody()->GetType() == b2_staticBody) return true;
            for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child)
                wall->Trace(*fixture, child, from, to);
            return true;
        }
    } near;
    for (const Tracked& t : _tracked) {
        b2Body& body = *t.body;
        const b2Vec2 to = body.GetPosition();
        const b2Vec2 move = to - t.from;
        const float limit = kCheckFraction * t.radius;
        const float moved = move.LengthSquared();
        // A body that stood still can only have been crossed by a moving wall.
        if (!(moved > 1e-12f) && _moved.empty()) continue;
        NearestWall wall(*t.fixture, _moved);
        if (moved > limit * limit) {
            world.RayCast(&wall, t.from, to);
            wall.KeepWorldHit(t.from, to);
            if (!_moved.empty()) {
                near.wall = &wall;
                near.from = t.from;
                near.to = to;
                b2AABB box;
                box.lowerBound = b2Min(t.from, to) - b2Vec2(kMovedWallReach, kMovedWallReach);
                box.upperBound = b2Max(t.from, to) + b2Vec2(kMovedWallReach, kMovedWallReach);
                world.QueryAABB(&near, box);
            }
        } else {
            wall.AmongContacts(body, t.from, to);
        }
        if (!wall.hit) continue;
        body.SetTransform(wall.point + (t.radius + kGap) * wall.normal, body.GetAngle());
        b2Vec2 v = body.GetLinearVelocity();
        const float into = b2Dot(v, wall.normal);
        if (into < 0.0f) v -= into * wall.normal;
        body.SetLinearVelocity(v);
        ++_stopped;
    }
    _tracked.clear();
}

}  // namespace rw

#include "engine/physics/TunnelGuard.h"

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

// The nearest wall surface along a segment, over the whole world.
class NearestWall final : public b2RayCastCallback {
  public:
    explicit NearestWall(const b2Fixture& self) : _self(self) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        if (!IsWallFor(*fixture, _self) || !HitsSolidFace(*fixture, point, normal)) return -1.0f;
        hit = true;
        this->point = point;
        this->normal = normal;
        return fraction;  // keep only nearer hits from here on
    }

    // Only among the walls the body is in contact with: a slow body can only cross a wall it overlaps.
    void AmongContacts(const b2Body& body, const b2Vec2& from, const b2Vec2& to) {
        b2RayCastInput input{from, to, 1.0f};
        for (const b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) {
            const b2Contact& c = *edge->contact;
            const bool selfIsA = c.GetFixtureA()->GetBody() == &body;
            const b2Fixture* other = selfIsA ? c.GetFixtureB() : c.GetFixtureA();
            const int child = selfIsA ? c.GetChildIndexB() : c.GetChildIndexA();
            if (!IsWallFor(*other, _self)) continue;
            b2RayCastOutput output;
            if (!other->RayCast(&output, input, child)) continue;
            const b2Vec2 at = from + output.fraction * (to - from);
            if (!HitsSolidFace(*other, at, output.normal)) continue;
            hit = true;
            point = at;
            normal = output.normal;
            input.maxFraction = output.fraction;
        }
    }

    bool hit = false;
    b2Vec2 point{0, 0};
    b2Vec2 normal{0, 0};

  private:
    const b2Fixture& _self;
};

}  // namespace

void TunnelGuard::Record(b2World& world) {
    _tracked.clear();
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() != b2_dynamicBody || !b->IsAwake() || !b->IsEnabled()) continue;
        if (const b2Fixture* round = RoundFixture(*b))
            _tracked.push_back({b, round, b->GetPosition(), round->GetShape()->m_radius});
    }
}

void TunnelGuard::Correct(b2World& world) {
    for (const Tracked& t : _tracked) {
        b2Body& body = *t.body;
        const b2Vec2 to = body.GetPosition();
        const b2Vec2 move = to - t.from;
        const float limit = kCheckFraction * t.radius;
        const float moved = move.LengthSquared();
        if (!(moved > 1e-12f)) continue;
        NearestWall wall(*t.fixture);
        if (moved > limit * limit) {
            world.RayCast(&wall, t.from, to);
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

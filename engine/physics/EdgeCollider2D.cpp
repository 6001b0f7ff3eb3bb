/*
 * Turns a line of points into Box2D fixtures: separate two-sided edges, or one chain with ghost
 * vertices when one-sided. Both paths share the same scaling and thinning of points, and report
 * the number of segments.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <algorithm>

#include "engine/physics/PhysicsSystem.h"

namespace rw {

int EdgeCollider2D::CreateFixtures(b2Body& body, b2FixtureDef& def, Vec2 scale) const {
    auto place = [&](Vec2 p) { return b2Vec2((p.x + offset.x) * scale.x, (p.y + offset.y) * scale.y); };
    // Box2D needs its vertices farther apart than its linear slop.
    std::vector<b2Vec2> v;
    v.reserve(points.size());
    for (Vec2 p : points) {
        const b2Vec2 q = place(p);
        // The distance is measured from the last point kept, so a run of tiny steps still adds a
        // vertex once it has gone far enough.
        if (v.empty() || b2DistanceSquared(v.back(), q) > b2_linearSlop * b2_linearSlop) v.push_back(q);
    }
    if (v.size() < 2) return 0;

    if (!oneSided) {
        for (size_t i = 0; i + 1 < v.size(); ++i) {
            b2EdgeShape edge;
            edge.SetTwoSided(v[i], v[i + 1]);
            def.shape = &edge;
            body.CreateFixture(&def);
        }
        return static_cast<int>(v.size() - 1);
    }

    const size_t n = v.size();
    // Without a ghost the end segment is mirrored outward: from (0,0) and (1,0) comes (-1,0).
    b2Vec2 before = previousGhost ? place(*previousGhost) : v[0] + (v[0] - v[1]);
    b2Vec2 after = nextGhost ? place(*nextGhost) : v[n - 1] + (v[n - 1] - v[n - 2]);
    // A mirror turns the solid side over; walking the chain backwards turns it back.
    if (scale.x * scale.y < 0) {
        std::reverse(v.begin(), v.end());
        std::swap(before, after);
    }
    b2ChainShape chain;
    chain.CreateChain(v.data(), static_cast<int32>(n), before, after);
    def.shape = &chain;
    body.CreateFixture(&def);
    return static_cast<int>(n - 1);
}

}  // namespace rw

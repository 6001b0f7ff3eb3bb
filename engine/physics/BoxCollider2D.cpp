/*
 * Turns the box's size and offset, scaled by the object, into a single Box2D polygon fixture.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/ShapeLimits.h"

namespace rw {

int BoxCollider2D::CreateFixtures(b2Body& body, b2FixtureDef& def, Vec2 scale) const {
    const float hx = 0.5f * std::abs(size.x * scale.x);
    const float hy = 0.5f * std::abs(size.y * scale.y);
    // Negating the comparison also turns away NaN sizes, which a plain less-than test would let
    // through.
    if (!(hx >= kSmallestShape && hy >= kSmallestShape)) return 0;
    b2PolygonShape box;
    box.SetAsBox(hx, hy, b2Vec2(offset.x * scale.x, offset.y * scale.y), 0.0f);
    def.shape = &box;
    body.CreateFixture(&def);
    return 1;
}

}  // namespace rw

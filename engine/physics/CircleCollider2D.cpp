/*
 * Builds a single Box2D circle fixture from the scaled radius and offset, or none when the circle
 * is too small.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/ShapeLimits.h"

namespace rw {

int CircleCollider2D::CreateFixtures(b2Body& body, b2FixtureDef& def, Vec2 scale) const {
    const float r = radius * std::max(std::abs(scale.x), std::abs(scale.y));
    // Also true for a NaN radius, which then makes nothing.
    if (!(r >= kSmallestShape)) return 0;
    b2CircleShape circle;
    circle.m_p = b2Vec2(offset.x * scale.x, offset.y * scale.y);
    circle.m_radius = r;
    def.shape = &circle;
    body.CreateFixture(&def);
    return 1;
}

}  // namespace rw

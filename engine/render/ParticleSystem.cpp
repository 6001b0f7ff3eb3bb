/*
 * Simulates bursts of short-lived flat pieces and draws them as one item of untextured quads. Play
 * adds pieces at the transform's current position, Update moves them and drops the spent ones, and
 * Draw only reads them. Pieces live in world space, so moving the object later leaves them where
 * they are, while the item's depth still follows it.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameContext.h"

namespace rw {

float ParticleSystem::Uniform(float lo, float hi) {
    // An empty or reversed range gives lo, since the distribution requires lo <= hi.
    if (hi <= lo) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(_random);
}

void ParticleSystem::Play() {
    ++_plays;
    const Vec3 origin = transform().position();
    // Only the x scale counts, and it affects the size of pieces, not their speed.
    const float scale = transform().lossyScale().x;
    for (int i = 0; i < burstCount; ++i) {
        Piece p;
        const float a = (direction + Uniform(-spread, spread)) * kDeg2Rad;
        const float v = Uniform(speed.x, speed.y);
        p.position = origin;
        p.velocity = Vec3(std::cos(a) * v, std::sin(a) * v, 0.0f);
        p.age = 0.0f;
        p.life = Uniform(lifetime.x, lifetime.y);
        p.size = Uniform(size.x, size.y) * scale;
        p.angle = Uniform(0.0f, 360.0f);
        p.spin = Uniform(-360.0f, 360.0f);
        p.flip = Uniform(0.0f, 2.0f * kPi);
        p.flipSpeed = tumble ? Uniform(4.0f, 10.0f) : 0.0f;
        // Truncation picks the index: three colours draw from 0 to 2.999, giving 0, 1 or 2. The
        // 0.001 keeps the draw below the list's size.
        p.color =
            colors.empty()
                ? Vec4(1.0f)
                : colors[static_cast<size_t>(Uniform(0.0f, static_cast<float>(colors.size()) - 0.001f))];
        // Earlier pieces stay, so bursts can overlap.
        _pieces.push_back(p);
    }
}

void ParticleSystem::Update() {
    if (_pieces.empty()) return;
    const float dt = Time::deltaTime;
    // Drag 2 over 0.1 s keeps 0.8 of the velocity. Without the floor at 0, a long frame would turn
    // the velocity round.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Piece& p : _pieces) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.velocity *= keep;
        // Uses the velocity already changed by gravity and drag in this step.
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
        p.flip += p.flipSpeed * dt;
    }
    std::erase_if(_pieces, [](const Piece& p) { return p.age >= p.life; });
}

void ParticleSystem::Draw(FrameContext& frame) const {
    if (_pieces.empty()) return;
    frame.list.BeginItem(nullptr, sortingOrder, transform().position().z);
    const Vec2 uv[4] = {};
    for (const Piece& p : _pieces) {
        // Fades over the last third of its life.
        const float fade = std::clamp((p.life - p.age) / (p.life * 0.33f), 0.0f, 1.0f);
        // With life 1, fading starts at age 0.67, and at 0.835 it is 0.165 / 0.33 = 0.5.
        const Vec4 c = p.color * color * Vec4(1, 1, 1, fade);
        if (c.a <= 0.0f) continue;
        const float a = p.angle * kDeg2Rad;
        const Vec2 along(std::cos(a), std::sin(a));
        const Vec2 across(-along.y, along.x);
        // Tumbling: the piece's height shrinks and grows as it turns over.
        const float h = 0.5f * p.size * (tumble ? std::max(0.15f, std::abs(std::cos(p.flip))) : 1.0f);
        // The width stays full while tumbling: size 1 gives w 0.5 and h between 0.075 and 0.5, so
        // a piece seen edge-on never vanishes.
        const float w = 0.5f * p.size;
        const Vec2 centre(p.position);
        const Vec2 world[4] = {centre - along * w - across * h, centre + along * w - across * h,
                               centre + along * w + across * h, centre - along * w + across * h};
        Vec2 corners[4];
        for (int k = 0; k < 4; ++k)
            corners[k] = Vec2(frame.worldToScreen * Vec4(world[k], p.position.z, 1.0f));
        frame.list.AddQuad(corners, c, uv, true);
    }
}

}  // namespace rw

/*
 * Fills a vessel with still pictures of balls, keeping two lists in step: where each ball settled,
 * and the disc the renderer draws for it. Start looks up the skin, which decides between a picture
 * and a tinted mesh, and the adding methods choose colours by it. A glass matches its balls to its
 * counter on each update, while the collector adds one when the spawner reports a ball leaving
 * into it.
 */
#include "content/balls/HeldBalls.h"

#include <algorithm>

#include "balls/BallController.h"
#include "balls/BallsController.h"
#include "balls/GlassController.h"
#include "content/balls/BallSkinPictures.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"

void HeldBalls::Start() {
    _spawner = scene().FindObjectOfType<BallsController>();
    _skin = _spawner ? _spawner->skin() : 0;
    rw::DiscsRenderer* r = renderer.Get();
    if (!r) return;
    if (Skinned()) {
        r->mesh = nullptr;
        r->picture = BallSkinPicture(_skin);
        r->rimColor = rw::Vec4(0.0f);
    } else {
        r->mesh = rw::meshes::ShadedDisc();
        r->picture = nullptr;
        r->rimColor = look.ballRim;
    }
}

// The renderer must be assigned before this call, or its discs get no room reserved.
void HeldBalls::SetVessel(const Vessel& vessel, size_t most) {
    _settled = SettledBalls(vessel);
    _settled.Reserve(most);
    _full = false;
    if (rw::DiscsRenderer* r = renderer.Get()) r->discs.reserve(most);
}

float HeldBalls::Uniform(float lo, float hi) {
    const float t = static_cast<float>(_random() - std::minstd_rand::min()) /
                    static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
    return lo + (hi - lo) * t;
}

bool HeldBalls::Add(float x, float diameter, rw::Vec4 colour) {
    // After one failed drop even a smaller ball is refused, which spares the long rolling search
    // on further tries.
    if (_full) return false;
    if (!_settled.Drop(x, diameter * shrink)) {
        _full = true;
        return false;
    }
    if (rw::DiscsRenderer* r = renderer.Get()) {
        // Read back from the settled ball because Drop moves it to its resting place and may cap
        // its diameter.
        const SettledBall& b = _settled.balls().back();
        r->discs.push_back({b.centre, b.diameter, colour});
    }
    return true;
}

bool HeldBalls::AddAny(float fromX, float toX) {
    // The sizes the spawner gives its balls.
    const float diameter = Uniform(0.2f, 0.45f);
    rw::Vec4 colour = look.ownBall;
    if (Skinned()) {
        colour = rw::Vec4(1.0f);
    } else if (!look.ballColours.empty()) {
        // Uniform can return its upper bound: with 4 colours a draw of 4.0 would index past the
        // end, so it is held to 3.
        const size_t i =
            std::min(look.ballColours.size() - 1,
                     static_cast<size_t>(Uniform(0.0f, static_cast<float>(look.ballColours.size()))));
        colour = look.ballColours[i].second;
    }
    return Add(Uniform(fromX, toX), diameter, colour);
}

void HeldBalls::RemoveLast() {
    _full = false;
    _settled.RemoveLast();
    if (rw::DiscsRenderer* r = renderer.Get(); r && !r->discs.empty()) r->discs.pop_back();
}

void GlassFill::Update() {
    const GlassController* g = glass.Get();
    if (!g) return;
    const size_t count = static_cast<size_t>(std::max(0, g->GetCountBallValue()));
    while (Count() > count)
        RemoveLast();
    // Poured in near the middle of the cup, as a stream from the exit above falls.
    const float half = 0.5f * settled().vessel().floorHalf;
    while (Count() < count && AddAny(-half, half)) {
    }
}

void CollectorPile::Start() {
    HeldBalls::Start();
    BallsController* spawner = _spawner.Get();
    if (!spawner) return;
    // The listener holds a handle, so a call after the pile is gone does nothing.
    const rw::Ref<CollectorPile> self(this);
    spawner->AddExitListener([self](const BallController& ball, BallExit why) {
        if (CollectorPile* pile = self.Get(); pile && why == BallExit::COLLECTOR) pile->Take(ball);
    });
}

void CollectorPile::Take(const BallController& ball) {
    const rw::Transform& t = ball.transform();
    const rw::Transform* holder = renderer ? &renderer->transform() : &transform();
    const float x = holder->InverseTransformPoint(t.position()).x;
    rw::Vec4 colour(1.0f);
    if (!Skinned()) {
        const rw::MeshRenderer* r = ball.gameObject().GetComponent<rw::MeshRenderer>();
        colour = r && r->material() ? r->material()->color : look.ownBall;
    }
    // Balls bounce and roll apart on the way down: the pile rises across the whole bin, a little higher
    // under the stream.
    const float half = settled().vessel().floorHalf;
    // With a half-width of 4.95, a ball falling in at x = 4 is dropped between about -3.6 and 4.8.
    // Once the bin is full, the result is ignored and the ball gets no picture.
    Add(STREAM * x + (1.0f - STREAM) * Uniform(-half, half), t.localScale.x, colour);
}

#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rope.h"
#include "physics/PhysicsScene.h"

namespace {

using rw::Vec2;

// Turns every third ball that enters into two: one more is born where it entered.
struct Doubler : rw::Component {
    int seen = 0;
    void OnTriggerEnter2D(rw::Collider2D& other) override {
        if (!other.gameObject().CompareTag("Ball") || ++seen % 3) return;
        MakeBall(scene(), Position2D(other.gameObject()), rw::Random::Range(0.2f, 0.45f));
    }
};

// Slows time down to half from the 60th step to the 120th, the way the game's slow motion does: from
// FixedUpdate, with a fixed step that shrinks with the time scale.
struct SlowMotion : rw::Component {
    int steps = 0;
    void FixedUpdate() override {
        ++steps;
        const bool slow = steps >= 60 && steps < 120;
        rw::Time::timeScale = slow ? 0.5f : 1.0f;
        rw::Time::fixedDeltaTime = rw::Time::timeScale * 0.02f;
    }
};

// Everything a host or a probe may read of the physics between frames, while a step begun ahead may still
// be running: the bodies' getters, the rope's segments, the world's queries.
void ReadBetweenFrames(PhysicsHost& host) {
    rw::Scene& scene = host.scene();
    float sum = 0;
    for (rw::Rigidbody2D* body : scene.FindObjectsOfType<rw::Rigidbody2D>()) {
        sum += body->position().x + body->rotation() + body->velocity().y + body->angularVelocity() +
               body->mass();
    }
    for (rw::Rope* rope : scene.FindObjectsOfType<rw::Rope>())
        sum += rope->SegmentPose(3).position.y;
    rw::PhysicsWorld& physics = host.physics();
    sum += static_cast<float>(physics.bodyCount() + physics.tunnelsStopped()) + physics.gravity().y;
    if (physics.Pick(Vec2(0, -6))) sum += 1;
    if (rw::Collider2D* gate = scene.Find("gate")->GetComponent<rw::Collider2D>()) {
        sum += gate->OverlapPoint(Vec2(0, -1)) ? 1.0f : 0.0f;
    }
    EXPECT_TRUE(sum == sum);  // read, and not a number only if something broke
}

// Random balls over a tilted floor, a trigger that creates balls, a rope and slow motion: the whole
// physics path. Frames of 1/60 s carry steps of 0.02 s, so some frames have none. The poses are read from
// the objects, which is what the game sees (with physics ahead, the last frame's step is still running).
std::vector<uint32_t> RunAndRecord(uint32_t seed, bool physicsAhead = false, bool readBetweenFrames = false) {
    PhysicsHost host;
    host.frame = 1.0f / 60.0f;
    host.app.SetPhysicsAhead(physicsAhead);
    rw::Random::Seed(seed);
    rw::Scene& scene = host.scene();
    rw::BoxCollider2D* floor = MakeBox(scene, Vec2(0, -6), Vec2(12, 0.5f));
    floor->pointerTarget = true;
    floor->transform().SetLocalEulerAngles(rw::Vec3(0, 0, -8));
    rw::BoxCollider2D* gate = MakeBox(scene, Vec2(0, -1), Vec2(8, 0.3f), "gate");
    gate->isTrigger = true;
    gate->gameObject().AddComponent<Doubler>();
    scene.CreateGameObject("rope")->AddComponent<rw::Rope>();
    scene.CreateGameObject("time")->AddComponent<SlowMotion>();
    for (int i = 0; i < 40; ++i)
        MakeBall(scene, Vec2(rw::Random::Range(-3.0f, 3.0f), rw::Random::Range(2.0f, 6.0f)),
                 rw::Random::Range(0.2f, 0.45f));
    for (int frame = 0; frame < 240; ++frame) {
        host.Frames(1);
        if (readBetweenFrames) ReadBetweenFrames(host);
    }

    std::vector<uint32_t> bits;
    for (rw::Rigidbody2D* body : scene.FindObjectsOfType<rw::Rigidbody2D>()) {
        const rw::Transform& t = body->transform();
        for (float f : {t.position().x, t.position().y, t.eulerAngles().z}) {
            uint32_t b;
            std::memcpy(&b, &f, sizeof b);
            bits.push_back(b);
        }
    }
    return bits;
}

TEST(Determinism, TheSameSceneAndSeedGiveTheSamePositionsBitForBit) {
    const std::vector<uint32_t> first = RunAndRecord(7);
    EXPECT_GT(first.size(), 40u * 3) << "the trigger created balls";
    EXPECT_EQ(RunAndRecord(7), first);
    EXPECT_NE(RunAndRecord(8), first);
}

TEST(Determinism, PhysicsAheadOfTheFrameGivesTheSamePositionsBitForBit) {
    EXPECT_EQ(RunAndRecord(7, true), RunAndRecord(7, false));
}

TEST(Determinism, ReadingTheBodiesBetweenFramesChangesNothingWithOrWithoutPhysicsAhead) {
    const std::vector<uint32_t> alone = RunAndRecord(7, false);
    EXPECT_EQ(RunAndRecord(7, false, true), alone);
    EXPECT_EQ(RunAndRecord(7, true, true), alone);
}

}  // namespace

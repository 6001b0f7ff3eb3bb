/*
 * Pours seeded balls into the course and steps the physics, either through the engine's components
 * or on a bare Box2D world. The constructor draws the diameters and builds the course in the
 * chosen form; Step then pours a ball when one is due and advances that same build. Impl holds the
 * state of both builds, and whether its scene is set decides which path Pour and Step take. The
 * queries read from whichever build was filled.
 */
#include "tools/bench/BallStreamScene.h"

#include <box2d/box2d.h>

#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace rw::bench {
namespace {

constexpr float kStep = 0.02f;

// Counts the balls that enter the gate, as a door checker would look at them.
struct GateCounter : Component {
    // Counts enter events, not distinct balls: a ball that leaves the gate and enters again adds
    // another.
    int enters = 0;
    void OnTriggerEnter2D(Collider2D& other) override {
        if (other.gameObject().CompareTag("Ball")) ++enters;
    }
};

// All diameters are drawn up front, so both builds get the same balls in the same order for one
// seed. The standard fixes the generator's output but not the distribution's, so sizes can differ
// between standard libraries.
std::vector<float> Diameters(int count, uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> diameter(0.2f, 0.45f);
    std::vector<float> out;
    for (int i = 0; i < count; ++i)
        out.push_back(diameter(random));
    return out;
}

// The course as scene objects: a board with one object per cell, walls as edge colliders.
void BuildWithComponents(Scene& scene, const BallCourse& course, GateCounter*& gate) {
    auto addWall = [](GameObject& object, const CourseWall& wall) {
        auto* edge = object.AddComponent<EdgeCollider2D>();
        edge->points = wall.points;
        edge->oneSided = true;
        // The ghost points tell Box2D how the wall goes on past its ends, so that a ball rolling
        // over the joint between two cells does not catch on the end of an edge.
        edge->previousGhost = wall.previousGhost;
        edge->nextGhost = wall.nextGhost;
        edge->friction = kWallFriction;
        edge->restitution = kWallRestitution;
    };
    GameObject* hopper = scene.CreateGameObject("Hopper");
    for (const CourseWall& wall : course.hopper)
        addWall(*hopper, wall);
    GameObject* board = scene.CreateGameObject("Board");
    for (const CourseCell& cell : course.cells) {
        GameObject* tile = scene.CreateGameObject("Tile", &board->transform());
        // Wall points are in cell space, so the tile's position carries them to their place on the
        // track. The hopper's points are already in world space and its object stays at the
        // origin.
        tile->transform().localPosition = Vec3(cell.center, 0);
        for (const CourseWall& wall : cell.walls)
            addWall(*tile, wall);
    }
    for (const CourseBox& box : course.pile) {
        GameObject* side = scene.CreateGameObject("Pile");
        side->transform().localPosition = Vec3(box.center, 0);
        auto* collider = side->AddComponent<BoxCollider2D>();
        collider->size = box.size;
        collider->friction = kWallFriction;
        collider->restitution = kWallRestitution;
    }
    GameObject* gateObject = scene.CreateGameObject("Gate");
    gateObject->transform().localPosition = Vec3(course.gate.center, 0);
    auto* sensor = gateObject->AddComponent<BoxCollider2D>();
    sensor->size = course.gate.size;
    sensor->isTrigger = true;
    // The scene owns the counter; the caller only keeps a pointer to it, valid while the gate
    // object lives.
    gate = gateObject->AddComponent<GateCounter>();
}

// Mirrors BuildWithComponents with the same points, ghosts, friction and restitution. A change to
// one must be made in the other, or the two step times no longer compare the same work.
void BuildBare(b2World& world, const BallCourse& course) {
    auto addWall = [&](Vec2 at, const CourseWall& wall) {
        b2BodyDef def;
        def.position.Set(at.x, at.y);
        b2Body* body = world.CreateBody(&def);
        std::vector<b2Vec2> points;
        for (Vec2 p : wall.points)
            points.emplace_back(p.x, p.y);
        b2ChainShape chain;
        // CreateChain copies the points and CreateFixture clones the shape, so these locals may go
        // out of scope once the wall is added.
        chain.CreateChain(points.data(), static_cast<int32>(points.size()),
                          b2Vec2(wall.previousGhost.x, wall.previousGhost.y),
                          b2Vec2(wall.nextGhost.x, wall.nextGhost.y));
        b2FixtureDef fixture;
        fixture.shape = &chain;
        fixture.friction = kWallFriction;
        fixture.restitution = kWallRestitution;
        body->CreateFixture(&fixture);
    };
    auto addBox = [&](const CourseBox& box, bool sensor) {
        b2BodyDef def;
        def.position.Set(box.center.x, box.center.y);
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape shape;
        // SetAsBox takes half extents: the gate's size of 0.2 by 0.8 becomes 0.1 by 0.4.
        shape.SetAsBox(0.5f * box.size.x, 0.5f * box.size.y);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.friction = kWallFriction;
        fixture.restitution = kWallRestitution;
        fixture.isSensor = sensor;
        body->CreateFixture(&fixture);
    };
    for (const CourseWall& wall : course.hopper)
        addWall(Vec2(0, 0), wall);
    for (const CourseCell& cell : course.cells) {
        for (const CourseWall& wall : cell.walls)
            addWall(cell.center, wall);
    }
    for (const CourseBox& box : course.pile)
        addBox(box, false);
    addBox(course.gate, true);
}

}  // namespace

// Exactly one of `scene` and `world` is set, by the constructor, and only the ball list of that
// build is filled. `poured` is both the number of balls let in and the index of the next one.
struct BallStreamScene::Impl {
    BallCourse course = MakeBallCourse();
    std::vector<float> diameters;
    int poured = 0;
    int steps = 0;
    // Components build.
    std::unique_ptr<Scene> scene;
    GameObject* spawner = nullptr;
    std::vector<Ref<GameObject>> balls;
    GateCounter* gate = nullptr;
    // Bare build.
    std::unique_ptr<b2World> world;
    std::vector<b2Body*> bareBalls;

    void Pour();
};

// Needs a ball left to pour: `diameters` is indexed without a check, and Step asks allPoured
// first.
void BallStreamScene::Impl::Pour() {
    const Vec2 at = course.SpawnPoint(poured);
    // The increment comes after the spawn point is read, so position and diameter belong to the
    // same ball index.
    const float diameter = diameters[poured++];
    if (scene) {
        GameObject* ball = scene->CreateGameObject("Ball", &spawner->transform());
        ball->tag = "Ball";
        ball->transform().localPosition = Vec3(at, 0);
        ball->transform().localScale = Vec3(diameter);
        ball->AddComponent<Rigidbody2D>()->SetVelocity(Vec2(0, -0.75f));
        auto* circle = ball->AddComponent<CircleCollider2D>();
        // The radius is in the ball's own space and the scale brings it to size: a diameter of 0.3
        // gives 0.5 * 0.3 = 0.15, the radius the bare build sets directly.
        circle->radius = 0.5f;
        circle->density = kBallDensity;
        circle->friction = kBallFriction;
        circle->restitution = kBallRestitution;
        balls.emplace_back(ball);
        return;
    }
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(at.x, at.y);
    def.linearVelocity.Set(0, -0.75f);
    b2Body* body = world->CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.5f * diameter;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = kBallDensity;
    fixture.friction = kBallFriction;
    fixture.restitution = kBallRestitution;
    body->CreateFixture(&fixture);
    bareBalls.push_back(body);
}

BallStreamScene::BallStreamScene(Build build, int balls, uint32_t seed, bool continuous)
    : _impl(std::make_unique<Impl>()) {
    Impl& s = *_impl;
    // Must precede the first Step: the size of this list is what allPoured and stepsToPourAll go
    // by.
    s.diameters = Diameters(balls, seed);
    if (build == Build::Components) {
        s.scene = std::make_unique<Scene>("PhysicsBench");
        BuildWithComponents(*s.scene, s.course, s.gate);
        rw::PhysicsWorld::Of(*s.scene).continuousPhysics = continuous;
        s.spawner = s.scene->CreateGameObject("Balls");
    } else {
        s.world = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
        s.world->SetContinuousPhysics(continuous);
        BuildBare(*s.world, s.course);
    }
}

// Defined here because Impl is incomplete in the header, where unique_ptr could not delete it.
BallStreamScene::~BallStreamScene() = default;

void BallStreamScene::Step() {
    Impl& s = *_impl;
    // The count is tested before it is raised, so the first ball falls on the first call and the
    // next on the fifth.
    if (!allPoured() && s.steps % kSpawnInterval == 0) s.Pour();
    ++s.steps;
    if (s.scene) {
        rw::PhysicsWorld::Of(*s.scene).Step(kStep);
        // Comes after the physics step, so that the gate hears in this call of the balls that step
        // brought into it.
        rw::PhysicsWorld::Of(*s.scene).DispatchTriggerEvents();
    } else {
        // Eight velocity and three position iterations of Box2D's solver.
        s.world->Step(kStep, 8, 3);
    }
}

int BallStreamScene::stepsToPourAll() const {
    // Includes the interval after the last ball: 10 balls give 40 steps, though the tenth is
    // poured on the 37th call.
    return static_cast<int>(_impl->diameters.size()) * kSpawnInterval;
}

bool BallStreamScene::allPoured() const {
    return _impl->poured >= static_cast<int>(_impl->diameters.size());
}

std::vector<Vec2> BallStreamScene::BallPositions() const {
    std::vector<Vec2> out;
    for (const Ref<GameObject>& ball : _impl->balls) {
        // A ball whose object is gone is skipped, so the result can be shorter than the number
        // poured and its indices need not match the pouring order.
        if (const GameObject* b = ball.Get()) out.emplace_back(b->transform().position());
    }
    for (const b2Body* body : _impl->bareBalls)
        out.emplace_back(body->GetPosition().x, body->GetPosition().y);
    return out;
}

int BallStreamScene::gateEnters() const {
    // The bare build has no listener, so it reports 0 even though its gate sensor exists.
    return _impl->gate ? _impl->gate->enters : 0;
}

const BallCourse& BallStreamScene::course() const {
    return _impl->course;
}

}  // namespace rw::bench

#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/HeadlessApp.h"

// A headless engine whose frames are one fixed physics step (0.02 s) long, with an empty scene loaded.
class PhysicsHost : public HeadlessApp {
  public:
    PhysicsHost() {
        frame = 0.02f;
        Load("physics", [](rw::Scene&) {});
    }
    rw::PhysicsWorld& physics() { return rw::PhysicsWorld::Of(scene()); }
    void Steps(int n) { Frames(n); }
};

// A ball the way the game makes one: a unit-diameter circle scaled to `diameter`, tagged "Ball", with the
// ball material.
inline rw::GameObject* MakeBall(rw::Scene& scene, rw::Vec2 at, float diameter = 0.3f,
                                std::string name = "ball") {
    rw::GameObject* ball = scene.CreateGameObject(std::move(name));
    ball->tag = "Ball";
    ball->transform().localPosition = rw::Vec3(at, 0);
    ball->transform().localScale = rw::Vec3(diameter);
    ball->AddComponent<rw::Rigidbody2D>();
    auto* circle = ball->AddComponent<rw::CircleCollider2D>();
    circle->radius = 0.5f;
    circle->friction = 0.05f;
    circle->restitution = 0.1f;
    return ball;
}

// A static box (no body: it follows its object).
inline rw::BoxCollider2D* MakeBox(rw::Scene& scene, rw::Vec2 center, rw::Vec2 size,
                                  std::string name = "box") {
    rw::GameObject* object = scene.CreateGameObject(std::move(name));
    object->transform().localPosition = rw::Vec3(center, 0);
    auto* box = object->AddComponent<rw::BoxCollider2D>();
    box->size = size;
    return box;
}

inline rw::Vec2 Position2D(const rw::GameObject& object) {
    const rw::Vec3 p = object.transform().position();
    return rw::Vec2(p.x, p.y);
}

// Writes every trigger enter its object hears as "<object><<other>".
struct EnterLog : rw::Component {
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter2D(rw::Collider2D& other) override {
        log->push_back(gameObject().name + "<" + other.gameObject().name);
    }
};

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Rehearsal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/HeadlessApp.h"

namespace {

// Writes its passes into a log, with the height of its object in the update, and draws from the random
// generator in each.
struct Actor : rw::Component {
    std::vector<std::string>* log = nullptr;
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("Fixed"); }
    void Update() override { Note("Update " + std::to_string(transform().position().y < 0.0f)); }
    void OnDestroy() override { Note("Destroy"); }
    void Note(const std::string& what) {
        log->push_back(what);
        rw::Random::Range(0, 100);
    }
};

TEST(Rehearsal, PlaysOneFrameInAThrowawaySceneAndLeavesTheRandomSequenceAndTheGameAsTheyWere) {
    HeadlessApp host;
    host.Load("game", [](rw::Scene&) {});
    host.Frames(1);
    rw::Scene& game = host.scene();
    const int objects = game.objectCount();

    rw::Random::Seed(21);
    const float first = rw::Random::Value();
    rw::Random::Seed(21);

    std::vector<std::string> log;
    rw::Rehearse([&](rw::Scene& stage) {
        EXPECT_NE(&stage, &game);
        rw::GameObject* ball = stage.CreateGameObject("ball");
        ball->AddComponent<rw::Rigidbody2D>()->SetVelocity(rw::Vec2(0.0f, -20.0f));
        ball->AddComponent<rw::CircleCollider2D>();
        ball->AddComponent<Actor>()->log = &log;
        stage.tasks().After(rw::Ref<rw::GameObject>(ball), 0.0f, [&] { log.push_back("Task"); });
        stage.tasks().After(rw::Ref<rw::GameObject>(ball), 1.0f, [&] { log.push_back("Later"); });
    });
    // The body fell in its step before the update saw it, and the object went with its scene.
    const std::vector<std::string> expected{"Start", "Fixed", "Update 1", "Task", "Destroy"};
    EXPECT_EQ(log, expected);
    EXPECT_FLOAT_EQ(rw::Random::Value(), first);

    host.Frames(90);
    EXPECT_EQ(log, expected);
    EXPECT_EQ(game.objectCount(), objects);
}

}  // namespace

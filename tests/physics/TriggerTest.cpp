/*
 * Checks who hears of a collider entering a trigger, how often and in which order. Tests hang an
 * EnterLog on triggers and on some balls, all writing into one list, where "trigger<b0" means that
 * the trigger heard b0 enter; the host is then stepped and the list compared. OnEnter lets a test
 * change the scene from inside such a call, by destroying or creating objects while enters are
 * being delivered.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Time.h"
#include "engine/physics/EdgeCollider2D.h"
#include "physics/PhysicsScene.h"

namespace {

using rw::Vec2;

// A trigger box with a log of what it hears.
rw::BoxCollider2D* MakeTrigger(rw::Scene& scene, Vec2 center, Vec2 size, std::vector<std::string>& log,
                               std::string name = "trigger") {
    rw::BoxCollider2D* box = MakeBox(scene, center, size, std::move(name));
    box->isTrigger = true;
    box->gameObject().AddComponent<EnterLog>()->log = &log;
    return box;
}

// Runs a callback for every enter its object hears.
struct OnEnter : rw::Component {
    // Has to be set before the first enter: calling an empty std::function throws.
    std::function<void(rw::Collider2D&)> action;
    void OnTriggerEnter2D(rw::Collider2D& other) override { action(other); }
};

// "b0", "b1", ... (appended, not "b" + ...: GCC 12 warns falsely about that form)
std::string Numbered(std::string prefix, int i) {
    prefix += std::to_string(i);
    return prefix;
}

int Count(const std::vector<std::string>& log, const std::string& entry) {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

TEST(Trigger, ReportsEachEnteringBallOnceToBothSidesAndStopsNothing) {
    PhysicsHost host;
    std::vector<std::string> log;
    MakeTrigger(host.scene(), Vec2(0, 0), Vec2(6, 1), log);
    for (int i = 0; i < 3; ++i) {
        rw::GameObject* ball = MakeBall(host.scene(), Vec2(-2 + 2 * i, 2 + 0.5f * i), 0.3f, Numbered("b", i));
        ball->AddComponent<EnterLog>()->log = &log;
    }
    // Starts inside the box and, without gravity, stays there, which tests that a lasting overlap
    // is not reported again.
    rw::GameObject* resting = MakeBall(host.scene(), Vec2(0.5f, 0.2f), 0.3f, "resting");
    resting->GetComponent<rw::Rigidbody2D>()->SetGravityScale(0);
    host.Steps(100);
    for (std::string b : {"b0", "b1", "b2"}) {
        EXPECT_EQ(Count(log, "trigger<" + b), 1) << b;
        EXPECT_EQ(Count(log, b + "<trigger"), 1) << b;
        EXPECT_LT(host.scene().Find(b)->transform().position().y, -3) << "a trigger stops nothing";
    }
    EXPECT_EQ(Count(log, "trigger<resting"), 1) << "staying inside is one enter";
    // Three balls heard on both sides make six entries; the resting ball has no log of its own and
    // adds one.
    EXPECT_EQ(log.size(), 7u);
}

TEST(Trigger, EveryEnterIsReportedAlsoAfterLeavingAndComingBack) {
    PhysicsHost host;
    std::vector<std::string> log;
    MakeTrigger(host.scene(), Vec2(0, 0), Vec2(2, 1), log);
    rw::GameObject* ball = MakeBall(host.scene(), Vec2(0, 2), 0.3f, "ball");
    auto* body = ball->GetComponent<rw::Rigidbody2D>();
    body->SetGravityScale(0);
    // 4 units per second for 50 steps of 0.02 s is 4 units, from y = 2 to -2, well clear of the
    // trigger's span of -0.5 to 0.5 at both ends.
    body->SetVelocity(Vec2(0, -4));
    host.Steps(50);  // down through the trigger to y = -2
    body->SetVelocity(Vec2(0, 4));
    host.Steps(50);  // and back up through it
    EXPECT_EQ(Count(log, "trigger<ball"), 2);
}

TEST(Trigger, EntersOfOneStepArriveInCreationOrder) {
    // Swapping the sides shows that the order follows creation and not position.
    for (bool leftFirst : {true, false}) {
        PhysicsHost host;
        std::vector<std::string> log;
        rw::Scene& scene = host.scene();
        MakeTrigger(scene, Vec2(5, 0), Vec2(1, 1), log, "t1");  // created first, touched by no one
        MakeTrigger(scene, Vec2(0, 0), Vec2(6, 1), log, "t2");
        // Its top lies at 0.4 + 0.1 = 0.5, level with the top of t2, so a falling ball reaches
        // both in the same step.
        MakeTrigger(scene, Vec2(0, 0.4f), Vec2(6, 0.2f), log, "t3");
        const Vec2 left(-2, 2), right(2, 2);
        MakeBall(scene, leftFirst ? left : right, 0.3f, "first");
        MakeBall(scene, leftFirst ? right : left, 0.3f, "second");
        host.Steps(40);
        // Triggers come first in the order, balls second: t2 reports both balls before t3 reports
        // any.
        const std::vector<std::string> expected = {"t2<first", "t2<second", "t3<first", "t3<second"};
        EXPECT_EQ(log, expected) << "left first " << leftFirst;
    }
}

TEST(Trigger, ACallbackMayDestroyTheBallAndTheTriggerSafely) {
    PhysicsHost host;
    std::vector<std::string> log;
    rw::BoxCollider2D* trigger = MakeTrigger(host.scene(), Vec2(0, 0), Vec2(6, 1), log);
    // Destroys the ball, and the trigger itself on the second enter: later enters of the step are dropped.
    int heard = 0;
    trigger->gameObject().AddComponent<OnEnter>()->action = [&](rw::Collider2D& other) {
        rw::Destroy(&other.gameObject());
        if (++heard == 2) rw::Destroy(&trigger->gameObject());
    };
    // A Ref can still be asked whether its object is gone after the destruction, when a plain
    // pointer would dangle.
    std::vector<rw::Ref<rw::GameObject>> balls;
    for (int i = 0; i < 4; ++i) {
        // All four start at the same height, so they enter in one step.
        rw::GameObject* ball = MakeBall(host.scene(), Vec2(-2.25f + 1.5f * i, 2), 0.3f, Numbered("b", i));
        ball->AddComponent<EnterLog>()->log = &log;
        balls.emplace_back(ball);
    }
    host.Steps(40);
    // b0 enters and is destroyed, b1 does the same and takes the trigger with it, so b2 and b3
    // have no one left to report to. Neither destroyed ball logs its own side.
    const std::vector<std::string> expected = {"trigger<b0", "trigger<b1"};
    EXPECT_EQ(log, expected) << "a ball being destroyed hears nothing more; so does a dying trigger";
    EXPECT_TRUE(balls[0].IsGone());
    EXPECT_TRUE(balls[1].IsGone());
    EXPECT_FALSE(balls[2].IsGone());
    EXPECT_EQ(host.physics().bodyCount(), 2);
}

TEST(Trigger, ABallCreatedInsideATriggerByACallbackEntersAtTheNextStep) {
    PhysicsHost host;
    std::vector<std::string> log;
    rw::BoxCollider2D* trigger = MakeTrigger(host.scene(), Vec2(0, 0), Vec2(4, 2), log);
    long bornAt = -1, enteredAt = -1;
    trigger->gameObject().AddComponent<OnEnter>()->action = [&](rw::Collider2D& other) {
        // Acting on the name keeps "born" from creating a further ball when it enters in turn.
        if (other.gameObject().name == "first") {
            rw::GameObject* born = MakeBall(other.scene(), Vec2(1, 0), 0.3f, "born");
            born->GetComponent<rw::Rigidbody2D>()->SetGravityScale(0);
            bornAt = rw::Time::frameCount;
        } else if (other.gameObject().name == "born") {
            enteredAt = rw::Time::frameCount;
        }
    };
    MakeBall(host.scene(), Vec2(-1, 2), 0.3f, "first");
    host.Steps(40);
    ASSERT_GE(bornAt, 0);
    EXPECT_EQ(enteredAt, bornAt + 1);
    EXPECT_EQ(Count(log, "trigger<born"), 1);
}

TEST(Trigger, AChainTriggerReportsOneEnterPerColliderNotPerSegment) {
    PhysicsHost host;
    std::vector<std::string> log;
    rw::GameObject* gate = host.scene().CreateGameObject("gate");
    gate->AddComponent<EnterLog>()->log = &log;
    auto* chain = gate->AddComponent<rw::EdgeCollider2D>();
    chain->isTrigger = true;
    chain->oneSided = true;
    // A zigzag of short parts that a falling ball touches several of at once.
    for (int i = 0; i <= 8; ++i)
        chain->points.push_back(Vec2(-1 + 0.25f * i, (i % 2) * 0.1f));
    // At 0.45 wide the ball spans parts that are 0.25 wide each, so it meets neighbours together.
    MakeBall(host.scene(), Vec2(0, 1), 0.45f, "ball");
    host.Steps(60);
    EXPECT_EQ(Count(log, "gate<ball"), 1);
}

TEST(Trigger, DisabledTriggerComponentsAndInactiveTriggersHearNothing) {
    PhysicsHost host;
    std::vector<std::string> log;
    rw::BoxCollider2D* muted = MakeTrigger(host.scene(), Vec2(-2, 0), Vec2(1, 1), log, "muted");
    // Only the listener is switched off; the box itself remains a working trigger, unlike the
    // inactive object below.
    muted->gameObject().GetComponent<EnterLog>()->enabled = false;
    rw::BoxCollider2D* off = MakeTrigger(host.scene(), Vec2(2, 0), Vec2(1, 1), log, "off");
    off->gameObject().SetActive(false);
    MakeBall(host.scene(), Vec2(-2, 1), 0.3f, "a");
    MakeBall(host.scene(), Vec2(2, 1), 0.3f, "b");
    host.Steps(40);
    EXPECT_TRUE(log.empty());
}

}  // namespace

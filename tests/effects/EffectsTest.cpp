/*
 * Runs four scene components in a headless app and checks what they leave behind: a scrolled
 * texture offset, a destroyed object, a changed time scale, switched rigid bodies. Each test
 * builds its scene inside the callback given to Load and keeps Refs to the parts it will inspect.
 * The timed tests then step frames, while the ragdoll test only calls the component's switches.
 * Expected values come from the global rw::Time, which the running frames move on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "effects/AnimatedTexture.h"
#include "effects/DestroyObject.h"
#include "effects/Ragdoll.h"
#include "effects/TimeManager.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "support/HeadlessApp.h"

namespace {

class Effects : public ::testing::Test {
  protected:
    HeadlessApp host;
};

TEST_F(Effects, AnimatedTextureScrollsFromTheMaterialsOwnOffsetWithoutTouchingTheSharedMaterial) {
    auto shared = std::make_shared<rw::Material>();
    shared->textureOffset = {0.25f, 0.1f};
    rw::Ref<rw::MeshRenderer> renderer;
    host.Load("s", [&](rw::Scene& s) {
        rw::GameObject* o = s.CreateGameObject("belt");
        renderer = o->AddComponent<rw::MeshRenderer>();
        renderer->SetMaterial(shared);
        auto* scroll = o->AddComponent<AnimatedTexture>();
        scroll->SpeedX = 0.5f;
    });
    host.Seconds(2.0);
    // Every frame's time since the scene began, its first frame included (Start, then Update).
    const float expected = 0.25f + 0.5f * static_cast<float>(rw::Time::time);
    EXPECT_NEAR(renderer->material()->textureOffset.x, expected, 1e-4f);
    EXPECT_NEAR(renderer->material()->textureOffset.y, 0.1f, 1e-6f);
    // Two seconds at 0.5 a second add about 1.0 to the starting 0.25, so x ends near 1.25; an
    // offset wrapped into 0..1 would read about 0.25 here.
    EXPECT_GT(renderer->material()->textureOffset.x, 1.0f) << "never wrapped back";
    // The test still holds the shared material, so a scroll written through it instead of the
    // renderer's own would show up here.
    EXPECT_EQ(shared->textureOffset, rw::Vec2(0.25f, 0.1f));
}

TEST_F(Effects, DestroyObjectRemovesItsObjectAndChildrenAfterItsDuration) {
    rw::Ref<rw::GameObject> spark, child;
    host.Load("s", [&](rw::Scene& s) {
        spark = s.CreateGameObject("spark");
        child = s.CreateGameObject("glow", &spark->transform());
        spark->AddComponent<DestroyObject>()->duration = 2.0f;
    });
    const double started = rw::Time::time;
    // Stops at the first frame 1.95 s or more after the start, just short of the 2 s duration; the
    // 0.1 s that follows then carries the clock past it.
    while (rw::Time::time - started < 1.95)
        host.Frames(1);
    EXPECT_TRUE(spark);
    host.Seconds(0.1);
    EXPECT_FALSE(spark);
    EXPECT_FALSE(child);
}

TEST_F(Effects, SlowMotionScalesTimeAndTheFixedStepUntilItIsTurnedOff) {
    rw::Ref<TimeManager> manager;
    host.Load("s", [&](rw::Scene& s) { manager = s.CreateGameObject("time")->AddComponent<TimeManager>(); });
    manager->EnableSlowMotion();
    host.Seconds(0.02);
    EXPECT_FLOAT_EQ(rw::Time::timeScale, 0.05f);
    // The fixed step shrinks by the same factor, 0.02 * 0.05 = 0.001, so a real second still holds
    // 50 physics steps.
    EXPECT_FLOAT_EQ(rw::Time::fixedDeltaTime, 0.001f);
    manager->DisableSlowMotion();
    host.Seconds(0.02);
    EXPECT_FLOAT_EQ(rw::Time::timeScale, 1.0f);
    EXPECT_FLOAT_EQ(rw::Time::fixedDeltaTime, 0.02f);
}

// A factor of zero would stop the physics steps, and with them the component that could undo it.
TEST_F(Effects, SlowMotionRefusesAFactorThatIsNotAboveZero) {
    // NaN is listed because it fails every ordered comparison: a guard written as "factor <= 0"
    // would let it through.
    for (float factor : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(factor);
        HeadlessApp fresh;  // a clock of its own for each factor
        rw::Ref<TimeManager> manager;
        fresh.Load("s", [&](rw::Scene& s) {
            manager = s.CreateGameObject("time")->AddComponent<TimeManager>();
            manager->SlowDownFactor = factor;
        });
        manager->EnableSlowMotion();
        EXPECT_FALSE(manager->IsSlowMotion());
        fresh.Seconds(0.1);
        EXPECT_FLOAT_EQ(rw::Time::timeScale, 1.0f);
        // Set to nothing after slow motion began: normal speed, and the physics steps go on.
        manager->SlowDownFactor = 0.05f;
        manager->EnableSlowMotion();
        fresh.Seconds(0.02);
        // Slow motion is already on, so the check made when enabling cannot catch this value; it
        // has to be caught while running.
        manager->SlowDownFactor = factor;
        const double fixedBefore = rw::Time::fixedTime;
        fresh.Frames(10);
        EXPECT_FLOAT_EQ(rw::Time::timeScale, 1.0f);
        EXPECT_GT(rw::Time::fixedTime, fixedBefore);
    }
}

TEST_F(Effects, RagdollStartsAnimatedAndSwitchesToFreeBodies) {
    rw::Ref<Ragdoll> ragdoll;
    rw::Ref<rw::Rigidbody> hip, arm;
    rw::Ref<rw::CharacterJoint> shoulder;
    rw::Ref<rw::Animator> animator;
    host.Load("s", [&](rw::Scene& s) {
        rw::Scene::BuildScope scope(s);
        rw::GameObject* root = s.CreateGameObject("body");
        animator = root->AddComponent<rw::Animator>();
        // Starts disabled so that finding it enabled after the load proves the ragdoll turned it
        // on.
        animator->enabled = false;
        hip = root->AddComponent<rw::Rigidbody>();
        rw::GameObject* limb = s.CreateGameObject("arm", &root->transform());
        limb->SetActive(false);  // inactive parts are switched too
        arm = limb->AddComponent<rw::Rigidbody>();
        shoulder = limb->AddComponent<rw::CharacterJoint>();
        ragdoll = root->AddComponent<Ragdoll>();
    });
    EXPECT_TRUE(hip->isKinematic);
    EXPECT_TRUE(arm->isKinematic);
    EXPECT_TRUE(animator->enabled);
    EXPECT_FALSE(shoulder->enableProjection);

    ragdoll->ActivateRagdoll();
    // No frame is run after the call, so the switch has to be complete when it returns.
    EXPECT_FALSE(hip->isKinematic);
    EXPECT_FALSE(arm->isKinematic);
    EXPECT_TRUE(shoulder->enableProjection);
    EXPECT_FLOAT_EQ(shoulder->projectionDistance, 0.01f);
    EXPECT_FALSE(animator->enabled);

    ragdoll->DeactivateRagdoll();
    EXPECT_TRUE(arm->isKinematic);
    EXPECT_TRUE(animator->enabled);
}

}  // namespace

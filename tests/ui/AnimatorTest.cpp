/*
 * Sets named triggers on an animator, runs its scene's start and update passes, and counts how
 * often a listener is called. Setting a trigger only marks it; the listener runs in a later update
 * while the object is active, and that update uses the trigger up. With no listener the mark stays
 * until it is reset.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Animator.h"

namespace {

TEST(AnimatorTest, ATriggerPlaysOnceAtTheNextUpdate) {
    rw::Scene scene("animator");
    auto* animator = scene.CreateGameObject("Canvas")->AddComponent<rw::Animator>();
    int played = 0;
    animator->AddTriggerListener("Winning", [&] { ++played; });
    animator->SetTrigger("Winning");
    EXPECT_EQ(played, 0);
    scene.StartComponents();
    scene.UpdateComponents();
    // The second update proves the first one cleared the trigger: played stays 1.
    scene.UpdateComponents();
    EXPECT_EQ(played, 1);
    EXPECT_FALSE(animator->IsTriggerSet("Winning"));
}

TEST(AnimatorTest, AnInactiveAnimatorKeepsItsTriggerUntilItRuns) {
    rw::Scene scene("animator");
    rw::GameObject* canvas = scene.CreateGameObject("Canvas");
    auto* animator = canvas->AddComponent<rw::Animator>();
    int played = 0;
    animator->AddTriggerListener("Winning", [&] { ++played; });
    scene.StartComponents();
    canvas->SetActive(false);
    // Set while the canvas is inactive, so the update below must neither play it nor drop it.
    animator->SetTrigger("Winning");
    scene.UpdateComponents();
    EXPECT_EQ(played, 0);
    canvas->SetActive(true);
    scene.UpdateComponents();
    EXPECT_EQ(played, 1);
}

TEST(AnimatorTest, ATriggerWithoutListenersStaysSetAndResetClearsIt) {
    rw::Scene scene("animator");
    auto* animator = scene.CreateGameObject("Canvas")->AddComponent<rw::Animator>();
    animator->SetTrigger("Other");
    scene.StartComponents();
    scene.UpdateComponents();
    EXPECT_TRUE(animator->IsTriggerSet("Other"));
    animator->ResetTrigger("Other");
    EXPECT_FALSE(animator->IsTriggerSet("Other"));
}

}  // namespace

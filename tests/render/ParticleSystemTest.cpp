/*
 * Particle bursts are played in a scene whose clock is advanced by hand, and judged by their state
 * and by the pixels they leave on a black frame.
 */
#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

namespace {

using namespace rendertest;

// Runs the scene's updates for `seconds` in steps of 1/60 s.
void RunUpdates(rw::Scene& scene, float seconds) {
    // The step is written to the global delta time, which keeps this value after the function
    // returns.
    rw::Time::deltaTime = 1.0f / 60.0f;
    for (float t = 0; t < seconds; t += rw::Time::deltaTime) {
        scene.StartComponents();
        scene.UpdateComponents();
    }
}

TEST(ParticleSystemTest, ABurstFliesFallsAndIsGoneAfterItsLifetime) {
    RenderScene s;
    auto* confetti = s.scene.CreateGameObject("Confetti")->AddComponent<rw::ParticleSystem>();
    confetti->burstCount = 40;
    EXPECT_FALSE(confetti->isPlaying());
    confetti->Play();
    EXPECT_TRUE(confetti->isPlaying());
    EXPECT_EQ(confetti->particleCount(), 40);
    RunUpdates(s.scene, 0.3f);
    s.Draw();
    int coloured = 0;
    for (uint32_t px : s.offscreen.frame().pixels)
        coloured += px != kBlackPx;
    // More coloured pixels than particles means they cover over one pixel each on average.
    EXPECT_GT(coloured, 40);
    // The upper end of the lifetime range, plus a margin, outlasts even the longest-lived
    // particle.
    RunUpdates(s.scene, confetti->lifetime.y + 0.1f);
    EXPECT_FALSE(confetti->isPlaying());
    s.Draw();
    for (uint32_t px : s.offscreen.frame().pixels)
        ASSERT_EQ(px, kBlackPx);
}

TEST(ParticleSystemTest, PlayingLeavesTheGameRandomSequenceAlone) {
    RenderScene s;
    auto* confetti = s.scene.CreateGameObject("Confetti")->AddComponent<rw::ParticleSystem>();
    rw::Random::Seed(99);
    const float expected = rw::Random::Value();
    rw::Random::Seed(99);
    confetti->Play();
    // Had the burst drawn from the shared generator, this would be a later value of the sequence.
    EXPECT_EQ(rw::Random::Value(), expected);
}

}  // namespace

#include "content/sounds/SoundEffects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Resources.h"

namespace {

// Every effect must be a usable one-shot: a fraction of a second to about a second, loud enough to hear,
// inside the sample range, and starting and ending at silence so that it does not click.
TEST(SoundEffects, EveryKeyLoadsAShortCleanClip) {
    const rw::EngineContext context;
    RegisterSoundEffects();
    const char* keys[] = {"get-diamond",  "spawn-flag", "add-coin", "pick-up", "door",
                          "take-picture", "victory",    "inflate",  "twist",   "twist-fold",
                          "pop",          "lose",       "tick"};
    std::vector<std::shared_ptr<const rw::AudioClip>> clips;
    for (const char* key : keys) {
        const auto clip = rw::Resources::Load<rw::AudioClip>(std::string("Sounds/") + key);
        ASSERT_NE(clip, nullptr) << key;
        EXPECT_GE(clip->durationSeconds(), 0.05) << key;
        EXPECT_LE(clip->durationSeconds(), 1.5) << key;
        float peak = 0;
        for (float s : clip->samples) {
            ASSERT_TRUE(std::isfinite(s)) << key;
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_LE(peak, 1.0f) << key;
        EXPECT_GE(peak, 0.5f) << key;
        EXPECT_LT(std::fabs(clip->samples.front()), 0.05f) << key;
        EXPECT_LT(std::fabs(clip->samples.back()), 0.05f) << key;
        for (const auto& other : clips)
            EXPECT_NE(other->samples, clip->samples) << key << " sounds like " << other->name;
        clips.push_back(clip);
    }
}

}  // namespace

// The monkey on every catalogue entry: random presses, drags, taps and swipes in every state, with focus
// losses and stalled frames, through the real frame loop and the real level scene. After every frame the
// game state may only have moved as the game allows, and no level may get stuck. One test per level, each
// playing three seeds in this process, so that the test runner can spread the levels over its cores.
//
// ROLLWAY_MONKEY_EVENTS sets the events per run: 2000 unless set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "autoplay/MonkeyGuide.h"
#include "autoplay/MonkeyReport.h"
#include "autoplay/MonkeyRun.h"
#include "content/Content.h"
#include "engine/audio/Audio.h"
#include "engine/core/EngineContext.h"
#include "engine/core/SceneManager.h"
#include "engine/device/AnalyticsSink.h"
#include "engine/device/Device.h"
#include "engine/device/LocalNotifications.h"
#include "engine/device/MemoryKeyValueStore.h"
#include "engine/device/MemoryLocalNotifications.h"
#include "engine/device/Vibrator.h"
#include "game/DataState.h"
#include "support/RecordingAnalytics.h"

namespace {

constexpr uint32_t kSeeds = 3;

int EventsPerRun() {
    const char* text = std::getenv("ROLLWAY_MONKEY_EVENTS");
    const int events = text ? std::atoi(text) : 0;
    return events > 0 ? events : 2000;
}

class MonkeyCatalogue : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        rw::Audio::SetOutput(nullptr);
        rw::Device::SetVibration(nullptr);
        rw::Device::SetNotifications(std::make_unique<rw::MemoryLocalNotifications>());
        rw::Device::SetAnalytics(std::make_unique<rw::RecordingAnalytics>());
        RegisterContent();
    }
    void TearDown() override { DataState::Reset(); }

    rw::EngineContext context;
};

TEST_P(MonkeyCatalogue, EveryStateMovesOnlyAsTheGameAllowsAndNothingGetsStuck) {
    const int level = GetParam();
    MonkeyGuide guide;  // plans the level once for the three seeds
    MonkeyRunOptions options;
    options.events = EventsPerRun();
    MonkeyHandCounts hand;
    int levelScenes = 0;
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
        rw::Device::SetStore(std::make_unique<rw::MemoryKeyValueStore>());
        const MonkeyRunResult run = RunMonkey(level, seed, options, &guide);
        SCOPED_TRACE(MonkeyRunText(run));
        EXPECT_EQ(run.events, options.events);
        EXPECT_EQ(run.violations, 0);
        EXPECT_FALSE(run.stuck);
        levelScenes += run.levelScenes;
        hand.tileSwipes += run.hand.tileSwipes;
        hand.settingsClicks += run.hand.settingsClicks;
        hand.focusLosses += run.hand.focusLosses;
        hand.stalls += run.hand.stalls;
        std::printf("%s\n", MonkeyRunText(run).c_str());
    }
    // The monkey reached the board and the buttons, and the pause and stall paths ran.
    EXPECT_GT(levelScenes, 0);
    EXPECT_GT(hand.tileSwipes, 0);
    EXPECT_GT(hand.settingsClicks, 0);
    EXPECT_GT(hand.focusLosses, 0);
    EXPECT_GT(hand.stalls, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, MonkeyCatalogue, ::testing::Range(1, 14),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace

/*
 * Checks which vibration calls reach the device, using a recorder in place of the vibrator and an
 * in-memory store for the switch. A timed call looks at the stored switch each time and is dropped
 * when it is off; the pattern, cancel and no-argument forms go through regardless.
 */
#include "services/vibration/VibrateHelper.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/EngineContext.h"
#include "engine/device/Device.h"
#include "engine/device/MemoryKeyValueStore.h"
#include "services/sound/SoundService.h"
#include "support/RecordingVibrator.h"

namespace {

using Kind = rw::RecordingVibrator::Kind;

class VibrateHelperTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto fresh = std::make_unique<rw::MemoryKeyValueStore>();
        store = fresh.get();
        rw::Device::SetStore(std::move(fresh));
        auto recorder = std::make_unique<rw::RecordingVibrator>();
        vibrator = recorder.get();
        rw::Device::SetVibration(std::move(recorder));
    }
    rw::EngineContext context;
    rw::MemoryKeyValueStore* store = nullptr;
    // Owned by Device after SetUp; tests read its calls in the order they came.
    rw::RecordingVibrator* vibrator = nullptr;
};

TEST_F(VibrateHelperTest, OnAFreshInstallATimedVibrationReachesTheVibrator) {
    VibrateHelper::Vibrate(20);
    ASSERT_EQ(vibrator->calls.size(), 1u);
    EXPECT_EQ(vibrator->calls[0].kind, Kind::Once);
    EXPECT_EQ(vibrator->calls[0].milliseconds, 20);
}

TEST_F(VibrateHelperTest, TheSwitchIsReadOnEveryTimedVibration) {
    VibrateHelper::Vibrate(20);
    store->SetInt("VIBRATE_KEY", 0);
    VibrateHelper::Vibrate(21);
    VibrateHelper::Vibrate(22);
    // The stored 0 is off, so this turns the switch back on: 20 and 23 get through, while 21 and
    // 22 are dropped, not kept for later.
    Brenmoor::Sound::SoundService::EnableOrDisableVibrate();
    VibrateHelper::Vibrate(23);
    ASSERT_EQ(vibrator->calls.size(), 2u);
    EXPECT_EQ(vibrator->calls[0].milliseconds, 20);
    EXPECT_EQ(vibrator->calls[1].milliseconds, 23);
}

TEST_F(VibrateHelperTest, ThePatternCancelAndDefaultFormsIgnoreTheSwitch) {
    store->SetInt("VIBRATE_KEY", 0);
    VibrateHelper::Vibrate(20);
    VibrateHelper::Vibrate({0, 100, 50, 100}, 2);
    VibrateHelper::Cancel();
    VibrateHelper::Vibrate();
    // The timed call of 20 left nothing, so the pattern is at index 0, the cancel at 1 and the
    // default vibration at 2.
    ASSERT_EQ(vibrator->calls.size(), 3u);
    EXPECT_EQ(vibrator->calls[0].kind, Kind::Pattern);
    EXPECT_EQ(vibrator->calls[0].pattern, (std::vector<int64_t>{0, 100, 50, 100}));
    EXPECT_EQ(vibrator->calls[0].repeat, 2);
    EXPECT_EQ(vibrator->calls[1].kind, Kind::Cancel);
    EXPECT_EQ(vibrator->calls[2].kind, Kind::Once);
    EXPECT_EQ(vibrator->calls[2].milliseconds, VibrateHelper::DEFAULT_MILLISECONDS);
}

TEST_F(VibrateHelperTest, HasVibratorIsTrueWithoutAskingTheDevice) {
    EXPECT_TRUE(VibrateHelper::HasVibrator());
    EXPECT_TRUE(vibrator->calls.empty());
}

}  // namespace

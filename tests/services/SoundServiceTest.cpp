/*
 * Checks the sound and vibration switches against an in-memory store that each test installs
 * afresh, so a value can be set through one side and read back through the other, and a missing
 * key counts as on.
 */
#include "services/sound/SoundService.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/EngineContext.h"
#include "engine/device/Device.h"
#include "engine/device/MemoryKeyValueStore.h"

namespace {

using Brenmoor::Sound::SoundService;

class SoundServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto fresh = std::make_unique<rw::MemoryKeyValueStore>();
        store = fresh.get();
        rw::Device::SetStore(std::move(fresh));
    }
    rw::EngineContext context;
    // Ownership moves to Device in SetUp; this pointer only lets the tests look at the stored
    // values.
    rw::MemoryKeyValueStore* store = nullptr;
};

TEST_F(SoundServiceTest, OnAFreshInstallSoundAndVibrationAreOn) {
    EXPECT_TRUE(SoundService::GetStateSound());
    EXPECT_TRUE(SoundService::GetStateVibrate());
    EXPECT_TRUE(store->List().empty()) << "reading writes nothing";
}

TEST_F(SoundServiceTest, EnableOrDisableVibrateWritesZeroThenOne) {
    SoundService::EnableOrDisableVibrate();
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(store->GetInt("VIBRATE_KEY", -1), 0);
    EXPECT_FALSE(SoundService::GetStateVibrate());
    SoundService::EnableOrDisableVibrate();
    EXPECT_EQ(store->GetInt("VIBRATE_KEY", -1), 1);
    EXPECT_TRUE(SoundService::GetStateVibrate());
    EXPECT_EQ(store->GetInt("SOUND_KEY", -1), -1) << "nothing writes the sound switch";
}

TEST_F(SoundServiceTest, TheSwitchesReadTheStoredIntegers) {
    // 2 and -1 read as on too, so the rule is nonzero, not exactly 1 or above 0.
    const std::vector<std::pair<int32_t, bool>> cases = {{0, false}, {1, true}, {2, true}, {-1, true}};
    for (const auto& [stored, expected] : cases) {
        store->SetInt("SOUND_KEY", stored);
        store->SetInt("VIBRATE_KEY", stored);
        EXPECT_EQ(SoundService::GetStateSound(), expected) << stored;
        EXPECT_EQ(SoundService::GetStateVibrate(), expected) << stored;
    }
    SoundService::SetStateVibrate(false);
    EXPECT_EQ(store->GetInt("VIBRATE_KEY", -1), 0);
}

}  // namespace

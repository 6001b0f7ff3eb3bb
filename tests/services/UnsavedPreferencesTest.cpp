// A store that refuses writes (a full disk) must not end the game: what was written is kept for the
// session and saved at the next write once the store takes writes again.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/EngineContext.h"
#include "engine/device/Device.h"
#include "engine/device/MemoryKeyValueStore.h"
#include "services/storage/PreferenceService.h"
#include "services/storage/UnsavedPreferences.h"
#include "support/FullDiskStore.h"

namespace {

using Brenmoor::Storage::PreferenceService;
using Brenmoor::Storage::UnsavedPreferences;

class UnsavedPreferencesTest : public testing::Test {
  protected:
    void SetUp() override {
        auto owned = std::make_unique<FullDiskStore>();
        store = owned.get();
        rw::Device::SetStore(std::move(owned));
    }
    rw::EngineContext context;
    FullDiskStore* store = nullptr;
};

TEST_F(UnsavedPreferencesTest, ARefusedWriteIsKeptForTheSessionToldOnceAndSavedAtTheNextWrite) {
    PreferenceService::Set<int32_t>("CurrentLevel", 7);
    store->full = true;
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(PreferenceService::Set<int32_t>("CurrentLevel", 8));
    EXPECT_NO_THROW(PreferenceService::Set<int32_t>("MoneyAmount", 43));
    EXPECT_NO_THROW(PreferenceService::Set<bool>("VIBRATE_KEY", false));
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("database or disk is full"), std::string::npos) << told;
    EXPECT_EQ(told.find('\n'), told.size() - 1) << "one line, once: " << told;

    // The session reads what it wrote; the store still holds the old values.
    EXPECT_EQ(PreferenceService::Get<int32_t>("CurrentLevel", 1), 8);
    EXPECT_EQ(PreferenceService::Get<int32_t>("MoneyAmount", 0), 43);
    EXPECT_FALSE(PreferenceService::Get<bool>("VIBRATE_KEY", true));
    EXPECT_EQ(store->GetInt("CurrentLevel", 1), 7);
    EXPECT_EQ(UnsavedPreferences::HeldCount(*store), 3);

    // The disk has room again: the next write, of any key, saves everything held.
    store->full = false;
    PreferenceService::Set<float>("volume", 0.5f);
    EXPECT_EQ(UnsavedPreferences::HeldCount(*store), 0);
    EXPECT_EQ(store->GetInt("CurrentLevel", 1), 8);
    EXPECT_EQ(store->GetInt("MoneyAmount", 0), 43);
    EXPECT_EQ(store->GetInt("VIBRATE_KEY", 1), 0);
    EXPECT_FLOAT_EQ(store->GetFloat("volume", 0), 0.5f);
}

TEST_F(UnsavedPreferencesTest, AHeldValueReadsAsItsKindOnly) {
    store->full = true;
    testing::internal::CaptureStderr();
    PreferenceService::Set<std::string>("name", "ada");
    PreferenceService::Set<int32_t>("name", 3);  // the later write replaces the held one
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(PreferenceService::Get<int32_t>("name", 0), 3);
    EXPECT_EQ(PreferenceService::Get<std::string>("name", "none"), "none");
    EXPECT_EQ(UnsavedPreferences::HeldCount(*store), 1);
}

// A purchase's write either happens with what was held, or holds nothing of its own: a refused purchase
// never reads as made.
TEST_F(UnsavedPreferencesTest, ATriedWriteThatIsRefusedHoldsNothingOfItsOwn) {
    PreferenceService::Set<int32_t>("MoneyAmount", 20);
    store->full = true;
    testing::internal::CaptureStderr();
    PreferenceService::Set<int32_t>("CurrentLevel", 4);  // held for the session
    EXPECT_FALSE(
        UnsavedPreferences::TryWriteAll(*store, {{"MoneyAmount", int32_t{15}}, {"HintsBought", int32_t{1}}}));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(PreferenceService::Get<int32_t>("MoneyAmount", 0), 20);
    EXPECT_EQ(PreferenceService::Get<int32_t>("HintsBought", 0), 0);
    EXPECT_EQ(UnsavedPreferences::HeldCount(*store), 1) << "what was held before stays held";

    store->full = false;
    EXPECT_TRUE(
        UnsavedPreferences::TryWriteAll(*store, {{"MoneyAmount", int32_t{15}}, {"HintsBought", int32_t{1}}}));
    EXPECT_EQ(UnsavedPreferences::HeldCount(*store), 0);
    EXPECT_EQ(store->GetInt("MoneyAmount", 0), 15);
    EXPECT_EQ(store->GetInt("HintsBought", 0), 1);
    EXPECT_EQ(store->GetInt("CurrentLevel", 1), 4) << "saved with it";
}

}  // namespace

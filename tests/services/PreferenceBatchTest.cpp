// Several preference writes as one unit, through the service the game uses.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/EngineContext.h"
#include "engine/device/Device.h"
#include "engine/device/MemoryKeyValueStore.h"
#include "services/storage/PreferenceService.h"
#include "services/storage/UnsavedPreferences.h"

namespace {

using Brenmoor::Storage::PreferenceService;
using Brenmoor::Storage::UnsavedPreferences;

// Takes a unit whole or refuses it whole while `full`, as the database store does on a full disk, and
// counts the units it was given.
class UnitStore final : public rw::KeyValueStore {
  public:
    bool full = false;
    int units = 0;
    int32_t GetInt(const std::string& k, int32_t d) override { return _inner.GetInt(k, d); }
    float GetFloat(const std::string& k, float d) override { return _inner.GetFloat(k, d); }
    std::string GetString(const std::string& k, const std::string& d) override {
        return _inner.GetString(k, d);
    }
    // Single writes pass through SetAll as well, so each counts as a unit of one and is refused
    // under the same condition.
    void SetInt(const std::string& k, int32_t v) override { SetAll({{k, v}}); }
    void SetFloat(const std::string& k, float v) override { SetAll({{k, v}}); }
    void SetString(const std::string& k, const std::string& v) override { SetAll({{k, v}}); }
    void SetAll(const std::vector<Change>& changes) override {
        // Thrown before the counter and the inner store are touched, so a refused unit is neither
        // counted nor partly written.
        if (full) throw rw::StoreError("database or disk is full");
        ++units;
        _inner.SetAll(changes);
    }
    std::vector<Entry> List() override { return _inner.List(); }
    bool Remove(const std::string& k) override { return _inner.Remove(k); }
    void Clear() override { _inner.Clear(); }

  private:
    rw::MemoryKeyValueStore _inner;
};

class PreferenceBatchTest : public testing::Test {
  protected:
    void SetUp() override {
        auto owned = std::make_unique<UnitStore>();
        // Keeps a way to look at the store past the service, since the next line gives ownership
        // to the device.
        store = owned.get();
        rw::Device::SetStore(std::move(owned));
    }
    rw::EngineContext context;
    UnitStore* store = nullptr;
};

TEST_F(PreferenceBatchTest, ValuesAreMappedAsSetMapsThemAndWrittenInOneUnitAtCommit) {
    auto batch = PreferenceService::Batch()
                     .Set<int32_t>("CurrentLevel", 8)
                     .Set<int32_t>("MoneyAmount", 43)
                     .Set<bool>("VIBRATE_KEY", false)
                     .Set<double>("volume", 0.1)
                     .Set<int64_t>("big", 5'000'000'000)
                     .Set<int32_t>("CurrentLevel", 9);  // the later value of a key wins
    EXPECT_EQ(store->units, 0) << "nothing before Commit";
    batch.Commit();
    EXPECT_EQ(store->units, 1);
    EXPECT_EQ(store->GetInt("CurrentLevel", 1), 9);
    EXPECT_EQ(store->GetInt("MoneyAmount", 0), 43);
    // The default is 1, so a 0 can only come from the written false.
    EXPECT_EQ(store->GetInt("VIBRATE_KEY", 1), 0);
    // The double is stored as a 32-bit float, so what returns is 0.1f widened and not the double
    // 0.1.
    EXPECT_EQ(PreferenceService::Get<double>("volume", 0.0), static_cast<double>(0.1f));
    EXPECT_EQ(PreferenceService::Get<int64_t>("big", 0), 5'000'000'000);
}

TEST_F(PreferenceBatchTest, ARefusedUnitIsHeldWholeAndSavedWholeAtTheNextWrite) {
    // Accepted while there is room: 7 and 40 are what the store must still hold after the later
    // refusal.
    PreferenceService::Batch().Set<int32_t>("CurrentLevel", 7).Set<int32_t>("MoneyAmount", 40).Commit();
    store->full = true;
    // Keeps what the refused write prints out of the test's output; the text itself is not
    // checked.
    testing::internal::CaptureStderr();
    PreferenceService::Batch().Set<int32_t>("CurrentLevel", 8).Set<int32_t>("MoneyAmount", 43).Commit();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(PreferenceService::Get<int32_t>("CurrentLevel", 1), 8) << "the session reads what it wrote";
    // Read straight from the store, unlike the line above: the service answers with the held 8
    // while the store still has 7.
    EXPECT_EQ(store->GetInt("CurrentLevel", 1), 7);
    EXPECT_EQ(store->GetInt("MoneyAmount", 0), 40);
    EXPECT_EQ(UnsavedPreferences::HeldCount(*store), 2);

    store->full = false;
    // The refused unit never reached the counter, so this is 1 from the first commit and the next
    // write must make it 2.
    const int before = store->units;
    // Writing an unrelated key is enough to bring the held values along; nobody has to set them
    // again.
    PreferenceService::Set<bool>("SOUND_KEY", true);
    EXPECT_EQ(store->units, before + 1) << "the held pair and the new value in one unit";
    EXPECT_EQ(store->GetInt("CurrentLevel", 1), 8);
    EXPECT_EQ(store->GetInt("MoneyAmount", 0), 43);
    EXPECT_EQ(store->GetInt("SOUND_KEY", 0), 1);
    EXPECT_EQ(UnsavedPreferences::HeldCount(*store), 0);
}

}  // namespace

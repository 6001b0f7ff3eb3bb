// A store whose few held keys live in memory for the run, over the store that keeps everything else.
#include <gtest/gtest.h>

#include "engine/device/MemoryKeyValueStore.h"
#include "engine/device/OverlayKeyValueStore.h"

namespace {

// A store beneath that refuses every unit of writes, as a full disk does.
class RefusingStore final : public rw::KeyValueStore {
  public:
    // The getters answer with the caller's default, as a store that holds nothing does, so any
    // other value read through the overlay comes from the overlay itself.
    int32_t GetInt(const std::string&, int32_t d) override { return d; }
    float GetFloat(const std::string&, float d) override { return d; }
    std::string GetString(const std::string&, const std::string& d) override { return d; }
    void SetInt(const std::string&, int32_t) override { throw rw::StoreError("full"); }
    void SetFloat(const std::string&, float) override { throw rw::StoreError("full"); }
    void SetString(const std::string&, const std::string&) override { throw rw::StoreError("full"); }
    void SetAll(const std::vector<Change>&) override { throw rw::StoreError("full"); }
    std::vector<Entry> List() override { return {}; }
    bool Remove(const std::string&) override { return false; }
    void Clear() override {}
};

TEST(OverlayKeyValueStore, HeldKeysNeverReachTheStoreBeneathAndOthersGoThrough) {
    auto beneath = std::make_unique<rw::MemoryKeyValueStore>();
    // The overlay takes ownership of the store below, so this raw pointer is a view for the checks
    // and is valid only while the overlay lives.
    rw::MemoryKeyValueStore* saved = beneath.get();
    saved->SetInt("CurrentLevel", 9);
    saved->SetInt("MoneyAmount", 40);
    // The list gives both the held keys and their starting values: CurrentLevel reads 1 although 9
    // is saved beneath.
    rw::OverlayKeyValueStore store(std::move(beneath), {{"CurrentLevel", int32_t{1}}});

    EXPECT_EQ(store.GetInt("CurrentLevel", 0), 1);
    EXPECT_EQ(store.GetInt("MoneyAmount", 0), 40);
    // One unit with both kinds of key has to be split: 2 stays in memory and 45 goes beneath.
    store.SetAll({{"CurrentLevel", int32_t{2}}, {"MoneyAmount", int32_t{45}}});
    store.SetInt("CurrentLevel", 3);
    EXPECT_EQ(store.GetInt("CurrentLevel", 0), 3);
    EXPECT_EQ(saved->GetInt("CurrentLevel", 0), 9) << "the saved progress is untouched";
    EXPECT_EQ(saved->GetInt("MoneyAmount", 0), 45);

    const auto entries = store.List();
    // CurrentLevel exists in both stores but is listed once, with the held 3 hiding the saved 9.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].key, "CurrentLevel");
    EXPECT_EQ(entries[0].value, "3");
    EXPECT_EQ(entries[1].key, "MoneyAmount");
}

TEST(OverlayKeyValueStore, AUnitTheStoreBeneathRefusesChangesNothing) {
    rw::OverlayKeyValueStore store(std::make_unique<RefusingStore>(), {{"CurrentLevel", int32_t{1}}});
    // The held key comes first in the unit. An overlay that took it over before the store beneath
    // had accepted the rest would read 2 afterwards.
    EXPECT_THROW(store.SetAll({{"CurrentLevel", int32_t{2}}, {"MoneyAmount", int32_t{45}}}), rw::StoreError);
    EXPECT_EQ(store.GetInt("CurrentLevel", 0), 1);
}

}  // namespace

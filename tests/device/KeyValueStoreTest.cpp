// The key-value store contract, held by both stores the device can run on: the database file and the
// in-memory fallback.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>

#include "engine/device/KeyValueStore.h"
#include "engine/device/MemoryKeyValueStore.h"
#include "engine/device/SqliteKeyValueStore.h"
#include "support/ScratchDir.h"

namespace {

using Kind = rw::KeyValueStore::Kind;

// One way of making a store for the contract tests. The name ends up in the test names, and the
// factory gets the test's own folder, which the in-memory maker ignores.
struct StoreMaker {
    const char* name;
    std::function<std::unique_ptr<rw::KeyValueStore>(const ScratchDir&)> make;
    // GoogleTest finds this by argument-dependent lookup and prints the name in its reports;
    // without it the parameter would be shown as raw bytes.
    friend void PrintTo(const StoreMaker& maker, std::ostream* out) { *out << maker.name; }
};

class KeyValueStoreContract : public testing::TestWithParam<StoreMaker> {
  protected:
    // GoogleTest builds a new fixture for each test, so every test body starts on an empty store.
    // A null store fails here with a fatal assertion, which keeps the body from running and
    // dereferencing it.
    void SetUp() override {
        store = GetParam().make(dir);
        ASSERT_NE(store, nullptr);
    }
    // Declared before the store, so it is destroyed after it: the store closes its file while the
    // folder object still exists.
    ScratchDir dir;
    std::unique_ptr<rw::KeyValueStore> store;
};

TEST_P(KeyValueStoreContract, AbsentKeysGiveTheDefaultOfEachRead) {
    EXPECT_EQ(store->GetInt("missing", 7), 7);
    EXPECT_EQ(store->GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
    EXPECT_TRUE(store->List().empty());
}

TEST_P(KeyValueStoreContract, EachKindReadsBackExactly) {
    // The length must be given: built from the literal alone, the string would stop at the zero
    // byte and hold just "a".
    const std::string textWithZero("a\0b", 3);
    store->SetInt("min", std::numeric_limits<int32_t>::min());
    store->SetInt("max", std::numeric_limits<int32_t>::max());
    store->SetFloat("tenth", 0.1f);
    // The smallest positive float, about 1.4e-45. Storage that rounds to a few decimals would give
    // back 0.
    store->SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    store->SetString("unicode", "Ünïcødé ✓");
    store->SetString("empty", "");
    store->SetString("zero", textWithZero);

    EXPECT_EQ(store->GetInt("min", 0), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store->GetInt("max", 0), std::numeric_limits<int32_t>::max());
    // Exact equality is meant here: a float widened to a double and narrowed again is the same
    // float, so no tolerance is needed.
    EXPECT_EQ(store->GetFloat("tenth", 0), 0.1f);
    EXPECT_EQ(store->GetFloat("tiny", 0), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store->GetString("unicode", ""), "Ünïcødé ✓");
    // The default differs from the stored empty text, so treating an empty value as an absent key
    // would show.
    EXPECT_EQ(store->GetString("empty", "default"), "");
    EXPECT_EQ(store->GetString("zero", ""), textWithZero);
}

TEST_P(KeyValueStoreContract, ReadingAnotherKindGivesThatReadsDefault) {
    store->SetInt("int", 12);
    store->SetFloat("float", 12.0f);
    store->SetString("text", "12");

    // Kinds are not converted, even where the value would fit: 12 is not read as 12.0f, and the
    // text "12" is not parsed as a number.
    EXPECT_EQ(store->GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("int", "d"), "d");
    EXPECT_EQ(store->GetInt("float", -1), -1);
    EXPECT_EQ(store->GetString("float", "d"), "d");
    EXPECT_EQ(store->GetInt("text", -1), -1);
    EXPECT_EQ(store->GetFloat("text", -1.0f), -1.0f);
}

TEST_P(KeyValueStoreContract, AWriteReplacesTheKeyWhateverItsKind) {
    store->SetInt("key", 5);
    store->SetString("key", "now a text");
    // The number 5 must be gone, not merely hidden behind the text. The listing's size of 1 below
    // confirms that the key has one entry, whatever kinds it has held.
    EXPECT_EQ(store->GetInt("key", -1), -1);
    EXPECT_EQ(store->GetString("key", ""), "now a text");
    store->SetFloat("key", 1.5f);
    EXPECT_EQ(store->GetString("key", "d"), "d");
    EXPECT_EQ(store->GetFloat("key", 0), 1.5f);
    EXPECT_EQ(store->List().size(), 1u);
}

TEST_P(KeyValueStoreContract, AUnitOfChangesWritesEachKindAndTheLaterValueOfAKeyWins) {
    // Stored as a number first, so that the unit below also has to change the kind of an existing
    // key.
    store->SetInt("MoneyAmount", 3);
    store->SetAll({{"CurrentLevel", 8},
                   {"volume", 0.25f},
                   {"name", std::string("ada")},
                   {"MoneyAmount", std::string("text now")},
                   {"CurrentLevel", 9}});
    EXPECT_EQ(store->GetInt("CurrentLevel", 1), 9);
    EXPECT_EQ(store->GetFloat("volume", 0), 0.25f);
    EXPECT_EQ(store->GetString("name", ""), "ada");
    EXPECT_EQ(store->GetInt("MoneyAmount", -1), -1);
    // The five changes name four different keys, because CurrentLevel appears twice (8, then 9),
    // and MoneyAmount replaces the entry written before the unit.
    EXPECT_EQ(store->List().size(), 4u);
    // A unit without changes is valid and leaves the four entries in place.
    store->SetAll({});
    EXPECT_EQ(store->List().size(), 4u);
}

TEST_P(KeyValueStoreContract, KeysAndTextsAreKeptVerbatim) {
    // Each key must stay apart from the others: no quoting, wildcard or case folding may join two of them.
    const std::vector<std::string> keys = {
        "x'; DROP TABLE preferences; --", "\"quoted\"", "x", "X", "%", "_", "?1", "", " x ", "a\nb",
    };
    // The index makes each value unique. If "x" and "X" were one key, the write at index 3 would
    // replace "x value 2" and the read of "x" would fail.
    for (size_t i = 0; i < keys.size(); ++i)
        store->SetString(keys[i], keys[i] + " value " + std::to_string(i));
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(store->GetString(keys[i], "absent"), keys[i] + " value " + std::to_string(i)) << keys[i];

    const auto entries = store->List();
    ASSERT_EQ(entries.size(), keys.size());
    // Strictly less checks two things at once: the listing is sorted by key, and no key occurs
    // twice. The comparison is by bytes, so the empty key comes first and "X" precedes "x".
    for (size_t i = 1; i < entries.size(); ++i)
        EXPECT_LT(entries[i - 1].key, entries[i].key);
}

TEST_P(KeyValueStoreContract, ListShowsEveryKeyWithItsKindAndValue) {
    // Written out of key order, so that the positions checked below come from the listing's
    // sorting and not from the order of the writes.
    store->SetString("b", "text");
    store->SetInt("a", -3);
    store->SetFloat("c", 0.1f);
    const auto entries = store->List();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "a");
    EXPECT_EQ(entries[0].kind, Kind::Int);
    EXPECT_EQ(entries[0].value, "-3");
    EXPECT_EQ(entries[1].kind, Kind::Text);
    EXPECT_EQ(entries[1].value, "text");
    EXPECT_EQ(entries[2].kind, Kind::Float);
    // The listing's float text reads back as the same float.
    EXPECT_EQ(entries[2].value, "0.1");
}

TEST_P(KeyValueStoreContract, RemoveAndClearDeleteKeys) {
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    EXPECT_TRUE(store->Remove("a"));
    // The result tells whether a key was there to delete, so a second removal gives false and is
    // no error.
    EXPECT_FALSE(store->Remove("a"));
    EXPECT_EQ(store->GetInt("a", 0), 0);
    EXPECT_EQ(store->GetInt("b", 0), 2);
    store->Clear();
    EXPECT_TRUE(store->List().empty());
    EXPECT_EQ(store->GetInt("b", 0), 0);
}

// Each way of writing is seen by the next read of the key, however often it was read before (a store that
// keeps what it read must forget it at every write).
TEST_P(KeyValueStoreContract, EveryKindOfWriteIsSeenByTheNextRead) {
    // This read finds nothing, which matters to a store that remembers absent keys as well: the
    // write that follows must replace that memory too.
    EXPECT_EQ(store->GetInt("k", 7), 7);
    store->SetInt("k", 1);
    EXPECT_EQ(store->GetInt("k", 7), 1);
    store->SetString("k", "t");
    EXPECT_EQ(store->GetInt("k", 7), 7);
    EXPECT_EQ(store->GetString("k", ""), "t");
    // One unit changes the kind of a key that was just read and adds a key that has not been read
    // yet; both must be visible at once.
    store->SetAll({{"k", 2.5f}, {"other", 4}});
    EXPECT_EQ(store->GetString("k", "d"), "d");
    EXPECT_EQ(store->GetFloat("k", 0), 2.5f);
    EXPECT_EQ(store->GetInt("other", 0), 4);
    store->SetFloat("k", 0.5f);
    EXPECT_EQ(store->GetFloat("k", 0), 0.5f);
    EXPECT_TRUE(store->Remove("k"));
    EXPECT_EQ(store->GetFloat("k", -1), -1);
    store->SetInt("k", 3);
    EXPECT_EQ(store->GetInt("k", 7), 3);
    store->Clear();
    EXPECT_EQ(store->GetInt("k", 7), 7);
    EXPECT_EQ(store->GetInt("other", 0), 0);
}

// Opening a new database must be silent, so any message fails the test. The check is not fatal,
// and the store is returned even then.
std::unique_ptr<rw::KeyValueStore> OpenSqlite(const ScratchDir& dir, rw::StoreSharing sharing) {
    std::ostringstream messages;
    auto store = rw::OpenSqliteStore(dir / "prefs.db", messages, sharing);
    EXPECT_EQ(messages.str(), "");
    return store;
}

// The last argument turns the maker's name into the test's suffix, which GoogleTest requires to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Stores, KeyValueStoreContract,
    testing::Values(
        StoreMaker{"Sqlite", [](const ScratchDir& dir) { return OpenSqlite(dir, rw::StoreSharing::SHARED); }},
        // The browser's: the file is the store's alone, and what was read is kept in memory.
        StoreMaker{"SqliteAlone",
                   [](const ScratchDir& dir) { return OpenSqlite(dir, rw::StoreSharing::ALONE); }},
        StoreMaker{"Memory",
                   [](const ScratchDir&) -> std::unique_ptr<rw::KeyValueStore> {
                       return std::make_unique<rw::MemoryKeyValueStore>();
                   }}),
    [](const testing::TestParamInfo<StoreMaker>& info) { return std::string(info.param.name); });

}  // namespace

// Typed preferences over a real database store in a temporary folder.
#include "services/storage/PreferenceService.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <locale>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/device/Device.h"
#include "engine/device/SqliteKeyValueStore.h"
#include "support/ScratchDir.h"

namespace {

using Brenmoor::Storage::FormatError;
using Brenmoor::Storage::PreferenceService;
using Clock = std::chrono::system_clock;
using Kind = rw::KeyValueStore::Kind;

// A record with a text, a number and a list. The defaulted comparison lets a value read back be
// checked whole.
struct Score {
    std::string name;
    int points = 0;
    std::vector<int> stars;
    bool operator==(const Score&) const = default;
};
// Has to stand in the namespace of Score, because the JSON library finds these conversions by
// argument-dependent lookup.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Score, name, points, stars)

// Sets the program's locale for one test and puts the previous one back.
class GlobalLocale {
  public:
    // Setting the global locale returns the one it replaces, so installing and remembering happen
    // in one step.
    explicit GlobalLocale(const std::locale& locale) : _previous(std::locale::global(locale)) {}
    // Runs on leaving the scope, also after a failed assertion or an exception, so later tests
    // don't inherit the locale.
    ~GlobalLocale() { std::locale::global(_previous); }

  private:
    std::locale _previous;
};

// A locale that groups thousands with dots, as many European locales do.
struct DottedThousands : std::numpunct<char> {
    char do_thousands_sep() const override { return '.'; }
    // A single byte of value 3: groups of three digits, repeated to the left, so 1234567 is
    // written 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

class Preferences : public testing::Test {
  protected:
    void SetUp() override {
        auto store = rw::OpenSqliteStore(dir / "prefs.db");
        // A fatal failure in SetUp keeps the test body from running without a store.
        ASSERT_NE(store, nullptr);
        rw::Device::SetStore(std::move(store));
    }
    // Asks the device on each call, so the helpers follow a store that a test installs midway.
    static rw::KeyValueStore& Store() { return rw::Device::Store(); }

    // The kind and text the device store holds under `key`.
    static std::pair<Kind, std::string> Stored(const std::string& key) {
        for (const auto& entry : Store().List())
            if (entry.key == key) return {entry.kind, entry.value};
        // A fatal assertion can't be used in a function that returns a value, so the failure is
        // recorded and an empty pair returned.
        ADD_FAILURE() << "no key " << key;
        return {};
    }

    ScratchDir dir;
    rw::EngineContext context;  // ends, with the store open in the folder, before the folder goes
};

TEST_F(Preferences, BooleansAreIntegersOneAndZero) {
    // With the key absent, both defaults come back unchanged.
    EXPECT_TRUE(PreferenceService::Get("VIBRATE_KEY", true));
    EXPECT_FALSE(PreferenceService::Get("VIBRATE_KEY", false));

    PreferenceService::Set("SOUND_KEY", true);
    EXPECT_EQ(Stored("SOUND_KEY"), std::pair(Kind::Int, std::string("1")));
    // The type of the default chooses the conversion: the same entry reads as the number 1 here
    // and as a boolean further down.
    EXPECT_EQ(PreferenceService::Get("SOUND_KEY", 0), 1);
    PreferenceService::Set("SOUND_KEY", false);
    EXPECT_EQ(PreferenceService::Get("SOUND_KEY", 7), 0);
    EXPECT_FALSE(PreferenceService::Get("SOUND_KEY", true));

    for (auto [stored, expected] : {std::pair{2, true}, {-1, true}, {INT_MIN, true}, {0, false}}) {
        Store().SetInt("flag", stored);
        // Any nonzero integer reads as true. The default is the opposite of the expected value, so
        // falling back to it would fail the check.
        EXPECT_EQ(PreferenceService::Get("flag", !expected), expected) << stored;
    }
}

TEST_F(Preferences, ThirtyTwoBitIntegersStoreWhateverTheyAreGiven) {
    EXPECT_EQ(PreferenceService::Get("CurrentLevel", 1), 1);
    EXPECT_EQ(PreferenceService::Get("MoneyAmount", 0), 0);
    for (int32_t value : {0, -1, -2000, INT_MAX, INT_MAX - 2, INT_MIN, 14}) {
        PreferenceService::Set("CurrentLevel", value);
        PreferenceService::Set("MoneyAmount", value);
        EXPECT_EQ(PreferenceService::Get("CurrentLevel", 1), value);
        EXPECT_EQ(PreferenceService::Get("MoneyAmount", 0), value);
        // The device holds the number itself, as an integer entry.
        EXPECT_EQ(Stored("CurrentLevel"), std::pair(Kind::Int, std::to_string(value)));
    }
}

TEST_F(Preferences, SixteenBitIntegersAreWidenedAndNarrowedBack) {
    EXPECT_EQ(PreferenceService::Get<int16_t>("short", -32768), -32768);
    PreferenceService::Set<int16_t>("short", -5);
    EXPECT_EQ(PreferenceService::Get("short", 0), -5);

    // Narrowing keeps the low 16 bits: 70000 - 65536 = 4464, -32769 + 65536 = 32767, and 65535 -
    // 65536 = -1.
    for (auto [stored, expected] : {std::pair<int32_t, int16_t>{70000, 4464}, {-32769, 32767}, {65535, -1}}) {
        Store().SetInt("short", stored);
        EXPECT_EQ(PreferenceService::Get<int16_t>("short", 0), expected) << stored;
    }
}

TEST_F(Preferences, SixtyFourBitIntegersAreDecimalTexts) {
    for (int64_t value : {int64_t{0}, int64_t{-42}, INT64_MAX, INT64_MIN}) {
        PreferenceService::Set("big", value);
        EXPECT_EQ(Stored("big"), std::pair(Kind::Text, std::to_string(value)));
        EXPECT_EQ(PreferenceService::Get<int64_t>("big", 1), value);
    }
    EXPECT_EQ(PreferenceService::Get<int64_t>("absent", INT64_MIN), INT64_MIN);
    // A key of another kind reads as the default's text, and so as the default.
    Store().SetInt("int", 5);
    EXPECT_EQ(PreferenceService::Get<int64_t>("int", 77), 77);
}

TEST_F(Preferences, AStoredTextThatIsNoSixtyFourBitIntegerIsAFormatError) {
    // The empty text is present, so it is an error and not a reason to use the default. The long
    // number is one above the largest 64-bit value.
    for (const char* text : {"", "abc", "12abc", "1.5", "9223372036854775808", "--1"}) {
        Store().SetString("big", text);
        EXPECT_THROW(PreferenceService::Get<int64_t>("big", 0), FormatError) << text;
    }
    // Spaces around the number are accepted, unlike the trailing letters above.
    Store().SetString("big", " 12 ");
    EXPECT_EQ(PreferenceService::Get<int64_t>("big", 0), 12);
}

TEST_F(Preferences, SixtyFourBitIntegerTextsFollowTheCurrentLocale) {
    {
        // The locale takes ownership of the facet and deletes it with its last copy, so the bare
        // new needs no matching delete.
        GlobalLocale dotted(std::locale(std::locale::classic(), new DottedThousands));
        PreferenceService::Set<int64_t>("big", 1234567);
        EXPECT_EQ(Stored("big").second, "1.234.567");
        EXPECT_EQ(PreferenceService::Get<int64_t>("big", 0), 1234567);
        EXPECT_EQ(PreferenceService::Get<int64_t>("absent", -9876543), -9876543);
    }
    // Written under one locale, read under another.
    EXPECT_THROW(PreferenceService::Get<int64_t>("big", 0), FormatError);
}

TEST_F(Preferences, TextsAndTheMissingText) {
    EXPECT_EQ(PreferenceService::Get("name", "fallback"), "fallback");
    // A null default reads as the empty text.
    EXPECT_EQ(PreferenceService::Get("name", static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(PreferenceService::Get("name", std::string("std")), "std");

    // Both kinds of quote, SQL words and a non-ASCII letter have to come back byte for byte.
    PreferenceService::Set("name", "Zoë's \"best\" '; DROP TABLE preferences; --");
    EXPECT_EQ(PreferenceService::Get("name", ""), "Zoë's \"best\" '; DROP TABLE preferences; --");
    PreferenceService::Set("name", std::string_view("view"));
    EXPECT_EQ(PreferenceService::Get("name", std::string()), "view");

    // Writing null stores an empty text and does not remove the key, so the last read gives that
    // text instead of its fallback.
    PreferenceService::Set("name", static_cast<const char*>(nullptr));
    EXPECT_EQ(Stored("name"), std::pair(Kind::Text, std::string()));
    EXPECT_EQ(PreferenceService::Get("name", "fallback"), "");
}

TEST_F(Preferences, DatesAndTimesRoundTripToTheSecond) {
    // The stored text has whole seconds, so these 750 milliseconds are lost and the read returns
    // the moment without them.
    const Clock::time_point moment = Clock::from_time_t(1700000000) + std::chrono::milliseconds(750);
    const Clock::time_point second = Clock::from_time_t(1700000000);
    PreferenceService::Set("last", moment);
    EXPECT_EQ(Stored("last"), std::pair(Kind::Text, Brenmoor::Storage::FormatDateTime(second)));
    // The moment falls in mid-November 2023, so the year is the same in every time zone.
    EXPECT_NE(Stored("last").second.find("2023"), std::string::npos) << Stored("last").second;
    EXPECT_EQ(PreferenceService::Get("last", Clock::time_point{}), second);

    const Clock::time_point fallback = Clock::from_time_t(86400 * 365);
    EXPECT_EQ(PreferenceService::Get("absent", fallback), fallback);

    // Blank texts and a date without a time are refused; as the key exists, the fallback is not
    // used.
    for (const char* text : {"", "   ", "yesterday", "2023-11-14"}) {
        Store().SetString("last", text);
        EXPECT_THROW(PreferenceService::Get("last", fallback), FormatError) << text;
    }
}

TEST_F(Preferences, DatesAndTimesRoundTripInANamedLocale) {
    std::locale named;
    try {
        // Throws when the system has no such locale, which depends on the machine, so the test is
        // skipped instead of failed.
        named = std::locale("C.UTF-8");
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "no C.UTF-8 locale here";
    }
    GlobalLocale use(named);
    // Whole seconds, so the value read back can equal the original without rounding.
    const Clock::time_point moment = Clock::from_time_t(1234567890);
    PreferenceService::Set("last", moment);
    EXPECT_EQ(PreferenceService::Get("last", Clock::time_point{}), moment);
}

TEST_F(Preferences, FloatsOfEveryWidthGoThroughThirtyTwoBits) {
    PreferenceService::Set("f", 0.1f);
    EXPECT_EQ(Stored("f").first, Kind::Float);
    EXPECT_EQ(PreferenceService::Get("f", 0.0f), 0.1f);
    EXPECT_EQ(PreferenceService::Get("absent", 0.3f), 0.3f);

    PreferenceService::Set("d", 0.1);
    const double tenth = PreferenceService::Get("d", 0.0);
    char printed[32];
    // Seventeen significant digits tell any two doubles apart: the widened float prints as below,
    // while the double 0.1 would give 0.10000000000000001.
    std::snprintf(printed, sizeof printed, "%.17g", tenth);
    EXPECT_STREQ(printed, "0.10000000149011612");
    // The default is narrowed too.
    EXPECT_EQ(PreferenceService::Get("absent", 0.1), tenth);

    PreferenceService::Set("m", 0.1L);
    EXPECT_EQ(Stored("m").first, Kind::Float);
    EXPECT_EQ(PreferenceService::Get("m", 0.0L), static_cast<long double>(0.1f));
    // 2.5 is exact in binary, so narrowing the default leaves it unchanged, unlike 0.1.
    EXPECT_EQ(PreferenceService::Get("absent", 2.5L), 2.5L);
}

TEST_F(Preferences, RecordsAreCompactJsonAndAnAbsentOneIsNoValue) {
    const Score score{"Ann", 3, {1, 2, 3}};
    PreferenceService::Set("score", score);
    EXPECT_EQ(Stored("score"),
              std::pair(Kind::Text, std::string(R"({"name":"Ann","points":3,"stars":[1,2,3]})")));
    // The empty Score only names the type to read; its fields play no part in the result.
    EXPECT_EQ(PreferenceService::Get("score", Score{}), score);

    // Unlike the other kinds, a missing record does not give back the default passed in, so
    // callers must handle an empty optional.
    EXPECT_EQ(PreferenceService::Get("absent", score), std::nullopt);
    // A key holding another kind reads as the empty text: no value either.
    Store().SetInt("number", 4);
    EXPECT_EQ(PreferenceService::Get("number", score), std::nullopt);

    // A list goes the same way as a record, stored as JSON and read back as an optional.
    PreferenceService::Set("list", std::vector<int>{4, 5});
    EXPECT_EQ(PreferenceService::Get("list", std::vector<int>{}), (std::vector<int>{4, 5}));

    Store().SetString("score", "{not json");
    // Broken JSON surfaces as the library's own exception, not as FormatError, so a caller
    // catching only the latter would miss it.
    EXPECT_THROW(PreferenceService::Get("score", Score{}), nlohmann::json::parse_error);
}

TEST_F(Preferences, KindsSharingTheIntegerStoreReadEachOther) {
    // Written as 16 bits, then read as a 32-bit integer and as a boolean: all three use one
    // integer entry.
    PreferenceService::Set<int16_t>("k", 300);
    EXPECT_EQ(PreferenceService::Get("k", 0), 300);
    EXPECT_TRUE(PreferenceService::Get("k", false));
    PreferenceService::Set("k", 0);
    EXPECT_FALSE(PreferenceService::Get("k", true));
}

TEST_F(Preferences, EveryCallGoesToTheStoreInstalledNow) {
    PreferenceService::Set("CurrentLevel", 3);
    // Changes the value behind the service's back; the read must see 4, so the service may not
    // keep its own copy of 3.
    Store().SetInt("CurrentLevel", 4);
    EXPECT_EQ(PreferenceService::Get("CurrentLevel", 1), 4);

    // A second, still empty database in the same folder: once it is installed, the level reads as
    // its default of 1 again.
    auto other = rw::OpenSqliteStore(dir / "other.db");
    rw::Device::SetStore(std::move(other));
    EXPECT_EQ(PreferenceService::Get("CurrentLevel", 1), 1);
}

}  // namespace

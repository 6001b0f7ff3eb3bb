#pragma once

#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/device/Device.h"
#include "engine/device/KeyValueStore.h"
#include "services/storage/LocaleText.h"
#include "services/storage/UnsavedPreferences.h"

namespace Brenmoor::Storage {

// The value kinds of the preference store. The device store holds 32-bit integers, 32-bit floats and
// texts; every kind maps onto one of them, chosen at compile time from the type alone:
//
//   kind (C++ type)                                   stored as
//   boolean (bool)                                    integer 1 or 0; any integer but 0 reads as true
//   16-bit integer (signed, 2 bytes)                  integer, widened; read back narrowed to 16 bits
//   32-bit integer (signed, 4 bytes)                  integer
//   64-bit integer (signed, 8 bytes)                  text in the current locale (LocaleText.h)
//   text (std::string, std::string_view, char*)       text; a null char pointer is the missing text and
//                                                     is written, and read as a default, as ""
//   date and time (std::chrono::system_clock::time_point)  text in the current locale, to the second
//   32-bit float (float)                              float
//   64-bit float (double)                             float, narrowed; read back widened
//   decimal number (long double)                      float, narrowed; read back widened
//   any other kind (a record)                         compact JSON text through nlohmann-json's
//                                                     to_json / from_json; an absent key reads as no value
//
// Get returns the kind itself, except: texts come back as std::string, and records as std::optional of
// the record (std::nullopt for an absent key, whatever default was passed).
namespace Kinds {

template <class V>
constexpr bool IsSignedOfSize(size_t bytes) {
    return std::is_integral_v<V> && std::is_signed_v<V> && !std::is_same_v<V, bool> && sizeof(V) == bytes;
}

template <class V>
inline constexpr bool BOOLEAN = std::is_same_v<V, bool>;
template <class V>
inline constexpr bool INT16 = IsSignedOfSize<V>(2);
template <class V>
inline constexpr bool INT32 = IsSignedOfSize<V>(4);
template <class V>
inline constexpr bool INT64 = IsSignedOfSize<V>(8);
template <class V>
inline constexpr bool TEXT = std::is_same_v<V, std::string> || std::is_same_v<V, std::string_view> ||
                             std::is_same_v<V, const char*> || std::is_same_v<V, char*>;
template <class V>
inline constexpr bool DATE_TIME = std::is_same_v<V, std::chrono::system_clock::time_point>;
template <class V>
inline constexpr bool FLOAT32 = std::is_same_v<V, float>;
// 64-bit floats and decimal numbers take the same road through a 32-bit float.
template <class V>
inline constexpr bool WIDE_FLOAT = std::is_same_v<V, double> || std::is_same_v<V, long double>;
template <class V>
inline constexpr bool RECORD = !(BOOLEAN<V> || INT16<V> || INT32<V> || INT64<V> || TEXT<V> || DATE_TIME<V> ||
                                 FLOAT32<V> || WIDE_FLOAT<V>);

// What Get returns for a kind.
template <class V>
using Result = std::conditional_t<RECORD<V>, std::optional<V>, std::conditional_t<TEXT<V>, std::string, V>>;

template <class V>
std::string TextOf(V text) {
    if constexpr (std::is_pointer_v<V>) {
        return text ? std::string(text) : std::string();
    } else {
        return std::string(text);
    }
}

// The value as the store keeps it, by the row of its kind.
template <class V>
rw::KeyValueStore::Value Stored(V value) {
    if constexpr (BOOLEAN<V>) {
        return int32_t{value ? 1 : 0};
    } else if constexpr (INT16<V> || INT32<V>) {
        return static_cast<int32_t>(value);
    } else if constexpr (INT64<V>) {
        return std::string(FormatInt64(value));
    } else if constexpr (TEXT<V>) {
        return std::string(TextOf(value));
    } else if constexpr (DATE_TIME<V>) {
        return std::string(FormatDateTime(value));
    } else if constexpr (FLOAT32<V>) {
        return float{value};
    } else if constexpr (WIDE_FLOAT<V>) {
        return static_cast<float>(value);
    } else {
        return std::string(nlohmann::json(value).dump());
    }
}

}  // namespace Kinds

// Values gathered with Set (each kind mapped as PreferenceService::Set maps it) and written together by
// Commit, as one unit. Nothing is written before Commit.
class PreferenceBatch {
  public:
    template <class V>
    PreferenceBatch& Set(const std::string& key, V value) {
        _changes.push_back({key, Kinds::Stored(value)});
        return *this;
    }
    // Writes every value at once: all of them reach the store or none does. A store that refuses keeps
    // them all for the session, as PreferenceService::Set does, to be saved together at the next write.
    void Commit() {
        UnsavedPreferences::WriteAll(rw::Device::Store(), _changes);
        _changes.clear();
    }

  private:
    std::vector<rw::KeyValueStore::Change> _changes;
};

// Typed access to the device's persistent store: every call goes to rw::Device::Store(). A write the store
// refuses (disk full) does not reach the caller: the value is kept for the session and written again at the
// next write (UnsavedPreferences.h). A failing read or conversion reaches the caller, and a stored text that
// does not read as a 64-bit integer or a date throws FormatError.
class PreferenceService {
  public:
    template <class V>
    static Kinds::Result<V> Get(const std::string& key, V defaultValue) {
        rw::KeyValueStore& store = rw::Device::Store();
        if constexpr (Kinds::BOOLEAN<V>) {
            return UnsavedPreferences::GetInt(store, key, defaultValue ? 1 : 0) != 0;
        } else if constexpr (Kinds::INT16<V> || Kinds::INT32<V>) {
            return static_cast<V>(UnsavedPreferences::GetInt(store, key, defaultValue));
        } else if constexpr (Kinds::INT64<V>) {
            return static_cast<V>(
                ParseInt64(UnsavedPreferences::GetString(store, key, FormatInt64(defaultValue))));
        } else if constexpr (Kinds::TEXT<V>) {
            return UnsavedPreferences::GetString(store, key, Kinds::TextOf(defaultValue));
        } else if constexpr (Kinds::DATE_TIME<V>) {
            return ParseDateTime(UnsavedPreferences::GetString(store, key, FormatDateTime(defaultValue)));
        } else if constexpr (Kinds::FLOAT32<V>) {
            return UnsavedPreferences::GetFloat(store, key, defaultValue);
        } else if constexpr (Kinds::WIDE_FLOAT<V>) {
            return static_cast<V>(UnsavedPreferences::GetFloat(store, key, static_cast<float>(defaultValue)));
        } else {
            (void)defaultValue;  // a record's default is not used: an absent key is no value
            const std::string json = UnsavedPreferences::GetString(store, key, "");
            if (json.empty()) return std::nullopt;
            return nlohmann::json::parse(json).template get<V>();
        }
    }

    template <class V>
    static void Set(const std::string& key, V value) {
        UnsavedPreferences::Write(rw::Device::Store(), key, Kinds::Stored(value));
    }

    // Several values written as one unit: a kill at any moment, or a refusing store, never keeps some of
    // them without the others.
    //   PreferenceService::Batch()
    //       .Set<int32_t>(Constants::CURRENT_LEVEL_KEY, level + 1)
    //       .Set<int32_t>(Constants::MONEY_AMOUNT_KEY, balance + reward)
    //       .Commit();
    [[nodiscard]] static PreferenceBatch Batch() { return PreferenceBatch(); }
};

}  // namespace Brenmoor::Storage

#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace rw {
class KeyValueStore;
}

namespace Brenmoor::Storage {

// Values the device store refused to write (disk full, I/O error). A refused write must not end the game:
// the value is kept for the rest of the session, so reads see what was written, and the store is asked
// again at the next write. The first refusal of each store is told once on stderr. Values held for one
// store are dropped when another store is installed.
class UnsavedPreferences {
  public:
    UnsavedPreferences() = delete;

    using Value = std::variant<int32_t, float, std::string>;

    // Writes every held value again, then `value` under `key`; whatever the store refuses is held.
    static void Write(rw::KeyValueStore& store, const std::string& key, Value value);

    // Reads through the held values: a held value of the asked kind wins, one of another kind reads as the
    // default (as the store does for a key holding another kind).
    static int32_t GetInt(rw::KeyValueStore& store, const std::string& key, int32_t defaultValue);
    static float GetFloat(rw::KeyValueStore& store, const std::string& key, float defaultValue);
    static std::string GetString(rw::KeyValueStore& store, const std::string& key,
                                 const std::string& defaultValue);

    // Keys of `store` still waiting to be saved.
    static int HeldCount(const rw::KeyValueStore& store);
};

}  // namespace Brenmoor::Storage

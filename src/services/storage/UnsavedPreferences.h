#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/device/KeyValueStore.h"

namespace Brenmoor::Storage {

// Values the device store refused to write (disk full, I/O error). A refused write must not end the game:
// the value is kept for the rest of the session, so reads see what was written, and the store is asked
// again at the next write. The first refusal of each store is told once on stderr. Values held for one
// store are dropped when another store is installed.
class UnsavedPreferences {
  public:
    UnsavedPreferences() = delete;

    using Value = rw::KeyValueStore::Value;

    // Writes every held value again, then `value` under `key`, as one unit; when the store refuses, all
    // of them are held.
    static void Write(rw::KeyValueStore& store, const std::string& key, Value value);
    // The same for several values: the held ones and `changes` reach the store together or not at all,
    // now or at a later write.
    static void WriteAll(rw::KeyValueStore& store, const std::vector<rw::KeyValueStore::Change>& changes);

    // The same unit, but a refusal holds none of `changes`: it returns false and the store, and what is
    // held for it, stay as they were. For writes that must not seem done unless they are (a purchase).
    static bool TryWriteAll(rw::KeyValueStore& store, const std::vector<rw::KeyValueStore::Change>& changes);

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

/*
 * Puts a layer of refused writes in front of the key-value store. Each write offers the store one
 * unit, the held values followed by the new changes. Success empties the layer; a refusal adds the
 * changes to it in WriteAll and leaves it alone in TryWriteAll. Reads look in the layer first and
 * ask the store only for keys not held there. All calls share one static Held.
 */
#include "services/storage/UnsavedPreferences.h"

#include <cstdio>
#include <map>
#include <vector>

#include "engine/device/KeyValueStore.h"

namespace Brenmoor::Storage {

namespace {

struct Held {
    // Only compared, to tell whose values these are; it is not used to reach the store.
    const rw::KeyValueStore* store = nullptr;
    std::map<std::string, UnsavedPreferences::Value> values;
    bool told = false;
};

// The held values of `store`; those of a store installed before it are forgotten.
Held& HeldFor(const rw::KeyValueStore& store) {
    static Held held;
    // Any call with another store, even HeldCount, starts afresh: no values held, and its first
    // refusal is told again.
    if (held.store != &store) held = Held{&store, {}, false};
    return held;
}

// True when the store took all of `changes`.
bool TryWrite(rw::KeyValueStore& store, const std::vector<rw::KeyValueStore::Change>& changes, Held& held) {
    // Only a StoreError counts as a refusal. Another exception passes to the caller before the
    // held values are touched.
    try {
        store.SetAll(changes);
        return true;
    } catch (const rw::StoreError& error) {
        if (!held.told) {
            std::fprintf(stderr,
                         "rollway: progress could not be saved (%s); it is kept for this session and saved "
                         "again at the next change\n",
                         error.what());
            held.told = true;
        }
        return false;
    }
}

// `found` with a null result means that the key is held as another kind, such as a text under a
// key read as an integer. The pointer leads into the held map, so callers copy the value before
// any further write.
template <class T>
const T* HeldValue(rw::KeyValueStore& store, const std::string& key, bool& found) {
    Held& held = HeldFor(store);
    const auto it = held.values.find(key);
    found = it != held.values.end();
    return found ? std::get_if<T>(&it->second) : nullptr;
}

}  // namespace

void UnsavedPreferences::Write(rw::KeyValueStore& store, const std::string& key, Value value) {
    WriteAll(store, {{key, std::move(value)}});
}

namespace {

// The held values of `held` and then `changes`, as one unit: a key in both keeps the new value.
std::vector<rw::KeyValueStore::Change> UnitWith(const Held& held,
                                                const std::vector<rw::KeyValueStore::Change>& changes) {
    std::vector<rw::KeyValueStore::Change> unit;
    // Held values go first so that the new change is the later entry: a key held as 5 and now set
    // to 8 is listed as 5, then 8.
    for (const auto& [key, value] : held.values)
        unit.push_back({key, value});
    unit.insert(unit.end(), changes.begin(), changes.end());
    return unit;
}

}  // namespace

void UnsavedPreferences::WriteAll(rw::KeyValueStore& store,
                                  const std::vector<rw::KeyValueStore::Change>& changes) {
    Held& held = HeldFor(store);
    if (TryWrite(store, UnitWith(held, changes), held)) {
        // The unit carried every held value, so none is left waiting.
        held.values.clear();
    } else {
        // Values held earlier stay, and a key refused twice keeps only its latest value.
        for (const auto& change : changes)
            held.values[change.key] = change.value;
    }
}

bool UnsavedPreferences::TryWriteAll(rw::KeyValueStore& store,
                                     const std::vector<rw::KeyValueStore::Change>& changes) {
    Held& held = HeldFor(store);
    if (!TryWrite(store, UnitWith(held, changes), held)) return false;
    held.values.clear();
    return true;
}

int32_t UnsavedPreferences::GetInt(rw::KeyValueStore& store, const std::string& key, int32_t defaultValue) {
    bool found = false;
    const int32_t* held = HeldValue<int32_t>(store, key, found);
    // A held key ends the read here even when its kind differs, since the store's own value is the
    // one it was meant to replace.
    if (found) return held ? *held : defaultValue;
    return store.GetInt(key, defaultValue);
}

float UnsavedPreferences::GetFloat(rw::KeyValueStore& store, const std::string& key, float defaultValue) {
    bool found = false;
    const float* held = HeldValue<float>(store, key, found);
    if (found) return held ? *held : defaultValue;
    return store.GetFloat(key, defaultValue);
}

std::string UnsavedPreferences::GetString(rw::KeyValueStore& store, const std::string& key,
                                          const std::string& defaultValue) {
    bool found = false;
    const std::string* held = HeldValue<std::string>(store, key, found);
    if (found) return held ? *held : defaultValue;
    return store.GetString(key, defaultValue);
}

int UnsavedPreferences::HeldCount(const rw::KeyValueStore& store) {
    return static_cast<int>(HeldFor(store).values.size());
}

}  // namespace Brenmoor::Storage

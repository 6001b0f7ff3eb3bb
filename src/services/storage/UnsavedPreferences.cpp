#include "services/storage/UnsavedPreferences.h"

#include <cstdio>
#include <map>

#include "engine/device/KeyValueStore.h"

namespace Brenmoor::Storage {

namespace {

struct Held {
    const rw::KeyValueStore* store = nullptr;
    std::map<std::string, UnsavedPreferences::Value> values;
    bool told = false;
};

// The held values of `store`; those of a store installed before it are forgotten.
Held& HeldFor(const rw::KeyValueStore& store) {
    static Held held;
    if (held.store != &store) held = Held{&store, {}, false};
    return held;
}

// True when the store took the value.
bool TryWrite(rw::KeyValueStore& store, const std::string& key, const UnsavedPreferences::Value& value,
              Held& held) {
    try {
        if (const auto* i = std::get_if<int32_t>(&value)) {
            store.SetInt(key, *i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            store.SetFloat(key, *f);
        } else {
            store.SetString(key, std::get<std::string>(value));
        }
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

template <class T>
const T* HeldValue(rw::KeyValueStore& store, const std::string& key, bool& found) {
    Held& held = HeldFor(store);
    const auto it = held.values.find(key);
    found = it != held.values.end();
    return found ? std::get_if<T>(&it->second) : nullptr;
}

}  // namespace

void UnsavedPreferences::Write(rw::KeyValueStore& store, const std::string& key, Value value) {
    Held& held = HeldFor(store);
    held.values.erase(key);  // the new value replaces a held one either way
    for (auto it = held.values.begin(); it != held.values.end();) {
        it = TryWrite(store, it->first, it->second, held) ? held.values.erase(it) : std::next(it);
    }
    if (!TryWrite(store, key, value, held)) held.values[key] = std::move(value);
}

int32_t UnsavedPreferences::GetInt(rw::KeyValueStore& store, const std::string& key, int32_t defaultValue) {
    bool found = false;
    const int32_t* held = HeldValue<int32_t>(store, key, found);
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

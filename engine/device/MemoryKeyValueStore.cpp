/*
 * Reads, batch writes and listing over one map from key to a variant value. The getters share one
 * pattern: find the key, then ask the variant for exactly the requested type, and fall back to the
 * caller's default when either step comes up empty. Nothing is converted between kinds, so an int
 * stored under a key is invisible to GetFloat and GetString.
 */
#include "engine/device/MemoryKeyValueStore.h"

#include "engine/device/StoredValueText.h"

namespace rw {

int32_t MemoryKeyValueStore::GetInt(const std::string& key, int32_t defaultValue) {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    // `get_if` gives null when the value has another type, where `std::get` would throw.
    const int32_t* v = std::get_if<int32_t>(&it->second);
    return v ? *v : defaultValue;
}

float MemoryKeyValueStore::GetFloat(const std::string& key, float defaultValue) {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string MemoryKeyValueStore::GetString(const std::string& key, const std::string& defaultValue) {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

void MemoryKeyValueStore::SetAll(const std::vector<Change>& changes) {
    // Changes are applied in list order, so when a key occurs twice the later value stays.
    for (const Change& change : changes)
        _values[change.key] = change.value;
}

std::vector<KeyValueStore::Entry> MemoryKeyValueStore::List() {
    std::vector<Entry> out;
    // The map iterates in key order, so the listing is sorted by key. A variant holds one type at
    // a time, so at most one of the three tests adds an entry.
    for (const auto& [key, value] : _values) {
        if (const auto* i = std::get_if<int32_t>(&value)) out.push_back({key, Kind::Int, std::to_string(*i)});
        if (const auto* f = std::get_if<float>(&value))
            out.push_back({key, Kind::Float, StoredFloatText(*f)});
        if (const auto* s = std::get_if<std::string>(&value)) out.push_back({key, Kind::Text, *s});
    }
    return out;
}

}  // namespace rw

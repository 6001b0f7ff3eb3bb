/*
 * Routes each keyed call to one of two stores: a key named at construction goes to the memory
 * store, any other to the store beneath. The single setters pass through SetAll, which splits a
 * unit between the two, while List merges both and Clear empties both.
 */
#include "engine/device/OverlayKeyValueStore.h"

#include <algorithm>

namespace rw {

OverlayKeyValueStore::OverlayKeyValueStore(std::unique_ptr<KeyValueStore> beneath,
                                           const std::vector<Change>& held)
    : _beneath(std::move(beneath)) {
    // The set of held keys is fixed here: later writes and removals change values in _held, never
    // _keys.
    for (const Change& change : held)
        _keys.push_back(change.key);
    _held.SetAll(held);
}

bool OverlayKeyValueStore::Held(const std::string& key) const {
    return std::find(_keys.begin(), _keys.end(), key) != _keys.end();
}

int32_t OverlayKeyValueStore::GetInt(const std::string& key, int32_t defaultValue) {
    // A held key never falls through to the value beneath, even after Remove or Clear.
    return Held(key) ? _held.GetInt(key, defaultValue) : _beneath->GetInt(key, defaultValue);
}

float OverlayKeyValueStore::GetFloat(const std::string& key, float defaultValue) {
    return Held(key) ? _held.GetFloat(key, defaultValue) : _beneath->GetFloat(key, defaultValue);
}

std::string OverlayKeyValueStore::GetString(const std::string& key, const std::string& defaultValue) {
    return Held(key) ? _held.GetString(key, defaultValue) : _beneath->GetString(key, defaultValue);
}

void OverlayKeyValueStore::SetInt(const std::string& key, int32_t value) {
    SetAll({{key, value}});
}

void OverlayKeyValueStore::SetFloat(const std::string& key, float value) {
    SetAll({{key, value}});
}

void OverlayKeyValueStore::SetString(const std::string& key, const std::string& value) {
    SetAll({{key, value}});
}

void OverlayKeyValueStore::SetAll(const std::vector<Change>& changes) {
    std::vector<Change> held, beneath;
    for (const Change& change : changes)
        (Held(change.key) ? held : beneath).push_back(change);
    // The store beneath may refuse; then nothing of the unit is taken, here either.
    _beneath->SetAll(beneath);
    _held.SetAll(held);
}

std::vector<KeyValueStore::Entry> OverlayKeyValueStore::List() {
    std::vector<Entry> entries = _beneath->List();
    // A held key may also be saved beneath; dropping that entry keeps the key from being listed
    // twice.
    std::erase_if(entries, [this](const Entry& entry) { return Held(entry.key); });
    for (Entry& entry : _held.List())
        entries.push_back(std::move(entry));
    // Joining breaks key order: a, c from beneath plus held b gives a, c, b until sorted.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return entries;
}

bool OverlayKeyValueStore::Remove(const std::string& key) {
    return Held(key) ? _held.Remove(key) : _beneath->Remove(key);
}

void OverlayKeyValueStore::Clear() {
    // If this throws, the held values stay too.
    _beneath->Clear();
    _held.Clear();
}

}  // namespace rw

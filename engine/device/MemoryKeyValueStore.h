/*
 * Implements the key-value interface on a single ordered map that lives and dies with the object.
 * The type of the argument picks the variant's alternative, so a setter replaces both the value
 * and its kind. After SetInt("a", 1) and SetFloat("a", 2.5f), GetInt("a", 7) returns 7.
 */
#pragma once

#include <map>
#include <variant>

#include "engine/device/KeyValueStore.h"

namespace rw {

// A store that keeps its values in memory only: the fallback before the real store is opened.
class MemoryKeyValueStore final : public KeyValueStore {
  public:
    int32_t GetInt(const std::string& key, int32_t defaultValue) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    void SetInt(const std::string& key, int32_t value) override { _values[key] = value; }
    void SetFloat(const std::string& key, float value) override { _values[key] = value; }
    void SetString(const std::string& key, const std::string& value) override { _values[key] = value; }
    void SetAll(const std::vector<Change>& changes) override;
    std::vector<Entry> List() override;
    // `erase` returns how many entries went, 0 or 1, so the result tells whether the key was
    // present.
    bool Remove(const std::string& key) override { return _values.erase(key) != 0; }
    void Clear() override { _values.clear(); }

  private:
    std::map<std::string, Value> _values;
};

}  // namespace rw

/*
 * Forwards each call to an in-memory store it owns, testing the `full` switch before every Set
 * call; reads, Remove and Clear go through even while it is on.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/device/KeyValueStore.h"
#include "engine/device/MemoryKeyValueStore.h"

// A store in memory that refuses every write while `full`, as the database store does on a full disk.
class FullDiskStore final : public rw::KeyValueStore {
  public:
    bool full = false;
    int32_t GetInt(const std::string& k, int32_t d) override { return _inner.GetInt(k, d); }
    float GetFloat(const std::string& k, float d) override { return _inner.GetFloat(k, d); }
    std::string GetString(const std::string& k, const std::string& d) override {
        return _inner.GetString(k, d);
    }
    // The comma runs Check first, so a throw leaves the stored value as it was.
    void SetInt(const std::string& k, int32_t v) override { Check(), _inner.SetInt(k, v); }
    void SetFloat(const std::string& k, float v) override { Check(), _inner.SetFloat(k, v); }
    void SetString(const std::string& k, const std::string& v) override { Check(), _inner.SetString(k, v); }
    // Checked once, before any change is passed on, so a refused batch stores none of its changes.
    void SetAll(const std::vector<Change>& c) override { Check(), _inner.SetAll(c); }
    std::vector<Entry> List() override { return _inner.List(); }
    bool Remove(const std::string& k) override { return _inner.Remove(k); }
    void Clear() override { _inner.Clear(); }

  private:
    void Check() const {
        if (full) throw rw::StoreError("database or disk is full");
    }
    rw::MemoryKeyValueStore _inner;
};

#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace rw {

// The device's persistent key-value store: 32-bit integers, 32-bit floats and texts under text keys, each
// read with a default that is returned when the key is absent or holds another kind of value. A write is
// durable when the setter returns; a store that cannot do what was asked throws StoreError.
class KeyValueStore {
  public:
    enum class Kind { Int, Float, Text };
    struct Entry {
        std::string key;
        Kind kind;
        std::string value;  // the value as text, for listings
    };
    // A value of one of the three kinds, and a write of it under a key.
    using Value = std::variant<int32_t, float, std::string>;
    struct Change {
        std::string key;
        Value value;
    };

    virtual ~KeyValueStore() = default;

    virtual int32_t GetInt(const std::string& key, int32_t defaultValue) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;

    virtual void SetInt(const std::string& key, int32_t value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;

    // Makes every change as one unit: when it returns they are all durable, and a process killed at any
    // moment, or a StoreError, leaves either all of them stored or none. A key given twice keeps the later
    // value.
    virtual void SetAll(const std::vector<Change>& changes) = 0;

    // Every key, sorted.
    virtual std::vector<Entry> List() = 0;
    virtual bool Remove(const std::string& key) = 0;
    virtual void Clear() = 0;

    // False for a store that can only be read (its folder is read-only): every write throws StoreError.
    virtual bool Writable() const { return true; }
};

// The store failed underneath (disk full, I/O error, file locked by another program): nothing was changed.
class StoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace rw

#pragma once

#include <memory>
#include <vector>

#include "engine/device/KeyValueStore.h"
#include "engine/device/MemoryKeyValueStore.h"

namespace rw {

// A store over another in which a few keys are held in memory for this run: they read as given here and
// take writes here, while every other key goes to the store beneath. A page address that opens a level
// for one visit uses it, so that the visit never writes over the saved progress.
class OverlayKeyValueStore final : public KeyValueStore {
  public:
    OverlayKeyValueStore(std::unique_ptr<KeyValueStore> beneath, const std::vector<Change>& held);

    int32_t GetInt(const std::string& key, int32_t defaultValue) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    void SetInt(const std::string& key, int32_t value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void SetAll(const std::vector<Change>& changes) override;
    std::vector<Entry> List() override;
    bool Remove(const std::string& key) override;
    void Clear() override;
    bool Writable() const override { return _beneath->Writable(); }

  private:
    bool Held(const std::string& key) const;

    std::unique_ptr<KeyValueStore> _beneath;
    std::vector<std::string> _keys;
    MemoryKeyValueStore _held;
};

}  // namespace rw

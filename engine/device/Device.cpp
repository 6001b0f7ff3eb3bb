#include "engine/device/Device.h"

#include <cstdlib>

#include "engine/device/KeyValueStore.h"
#include "engine/device/MemoryKeyValueStore.h"

namespace rw {
namespace {
struct DeviceState {
    std::unique_ptr<KeyValueStore> store;
    std::filesystem::path dataDir;
};
DeviceState& State() {
    static DeviceState state;
    return state;
}
}  // namespace

KeyValueStore& Device::Store() {
    auto& s = State().store;
    // Until the program installs the real store, values live in memory only.
    if (!s) s = std::make_unique<MemoryKeyValueStore>();
    return *s;
}

void Device::SetStore(std::unique_ptr<KeyValueStore> store) {
    State().store = std::move(store);
}

std::filesystem::path Device::ResolveDataDirectory(const std::string& overrideDir) {
    if (!overrideDir.empty()) return std::filesystem::path(overrideDir);
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "rollway";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "rollway";
    }
    return std::filesystem::current_path() / ".rollway";
}

const std::filesystem::path& Device::dataDirectory() {
    return State().dataDir;
}

void Device::SetDataDirectory(std::filesystem::path dir) {
    State().dataDir = std::move(dir);
}

}  // namespace rw

#include "engine/device/Device.h"

#include <cstdlib>

#include "engine/core/EngineContext.h"
#include "engine/device/AnalyticsSink.h"
#include "engine/device/KeyValueStore.h"
#include "engine/device/MemoryKeyValueStore.h"
#include "engine/device/MemoryLocalNotifications.h"
#include "engine/device/Vibrator.h"

namespace rw {
namespace {
class NoVibrator final : public Vibrator {
  public:
    void Vibrate(int64_t) override {}
    void Vibrate(const std::vector<int64_t>&, int32_t) override {}
    void Cancel() override {}
};

class NoAnalytics final : public AnalyticsSink {
  public:
    void GameStarted(const std::string&) override {}
    void GameFinished(bool, float, const std::string&, const Properties&) override {}
};

struct DeviceState final : ContextSystem {
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<Vibrator> vibrator;
    std::unique_ptr<LocalNotifications> notifications;
    std::unique_ptr<AnalyticsSink> analytics;
    std::filesystem::path dataDir;
};
DeviceState& State() {
    return EngineContext::Current().system<DeviceState>();
}
}  // namespace

KeyValueStore& Device::Store() {
    auto& s = State().store;
    // Until the program installs the real store, values live in memory only.
    if (!s) s = std::make_unique<MemoryKeyValueStore>();
    return *s;
}

void Device::SetStore(std::unique_ptr<KeyValueStore> store) {
    // The previous store is destroyed here, so references obtained from Store() before this call
    // must not be used afterwards. Values held in the replaced store are not copied across.
    State().store = std::move(store);
}

std::unique_ptr<KeyValueStore> Device::TakeStore() {
    Store();  // a store in memory when none was installed
    return std::move(State().store);
}

Vibrator& Device::Vibration() {
    auto& v = State().vibrator;
    if (!v) v = std::make_unique<NoVibrator>();
    return *v;
}

void Device::SetVibration(std::unique_ptr<Vibrator> vibrator) {
    State().vibrator = std::move(vibrator);
}

LocalNotifications& Device::Notifications() {
    auto& n = State().notifications;
    if (!n) n = std::make_unique<MemoryLocalNotifications>();
    return *n;
}

void Device::SetNotifications(std::unique_ptr<LocalNotifications> notifications) {
    State().notifications = std::move(notifications);
}

AnalyticsSink& Device::Analytics() {
    auto& a = State().analytics;
    if (!a) a = std::make_unique<NoAnalytics>();
    return *a;
}

void Device::SetAnalytics(std::unique_ptr<AnalyticsSink> analytics) {
    State().analytics = std::move(analytics);
}

std::filesystem::path Device::ResolveDataDirectory(const std::string& overrideDir) {
    if (!overrideDir.empty()) return std::filesystem::path(overrideDir);
    // A variable that is set but empty counts as unset; otherwise the result would be a relative
    // path.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "rollway";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "rollway";
    }
    // With neither variable usable, the folder depends on the directory the program was started
    // from.
    return std::filesystem::current_path() / ".rollway";
}

const std::filesystem::path& Device::dataDirectory() {
    // Empty until SetDataDirectory is called.
    return State().dataDir;
}

void Device::SetDataDirectory(std::filesystem::path dir) {
    State().dataDir = std::move(dir);
}

}  // namespace rw

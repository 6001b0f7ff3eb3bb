#include "game/GameSetup.h"

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/DesktopAudio.h"
#include "engine/device/DesktopVibrator.h"
#include "engine/device/Device.h"
#include "engine/device/FileLocalNotifications.h"
#include "engine/device/JsonLinesAnalytics.h"
#include "engine/device/MemoryKeyValueStore.h"
#include "engine/device/SqliteKeyValueStore.h"
#include "game/SceneNames.h"

namespace {
// The preference store's file in the data folder.
constexpr const char* PREFERENCES_FILE = "prefs.db";

// Sound, vibration, reminders and analytics of the desktop. Sound and vibration reach their devices only
// on first use, so tools that never play pay nothing for them.
void OpenDesktopDevices(const std::filesystem::path& dataDir) {
    rw::Audio::SetOutput(rw::MakeDesktopAudioDevice());
    rw::Device::SetVibration(rw::MakeDesktopVibrator());
    rw::Device::SetNotifications(
        std::make_unique<rw::FileLocalNotifications>(dataDir / rw::FileLocalNotifications::FILE_NAME));
    rw::Device::SetAnalytics(
        std::make_unique<rw::JsonLinesAnalytics>(dataDir / rw::JsonLinesAnalytics::FILE_NAME));
}

// The preference store in the data folder; in memory when the folder cannot hold it (the store has said
// why on stderr), so the game still runs. Returns whether the preferences will be saved: a read-only
// folder gives what was saved there but keeps nothing.
bool OpenPreferenceStore(const std::filesystem::path& dataDir) {
    std::unique_ptr<rw::KeyValueStore> store = rw::OpenSqliteStore(dataDir / PREFERENCES_FILE);
    const bool saved = store != nullptr && store->Writable();
    if (!store) store = std::make_unique<rw::MemoryKeyValueStore>();
    rw::Device::SetStore(std::move(store));
    return saved;
}
}  // namespace

bool OpenGameServices(const std::string& dataDirOverride) {
    rw::Device::SetDataDirectory(rw::Device::ResolveDataDirectory(dataDirOverride));
    const bool saved = OpenPreferenceStore(rw::Device::dataDirectory());
    OpenDesktopDevices(rw::Device::dataDirectory());
    return saved;
}

bool OpenPreferencesOnly(const std::string& dataDirOverride) {
    rw::Device::SetDataDirectory(rw::Device::ResolveDataDirectory(dataDirOverride));
    std::unique_ptr<rw::KeyValueStore> store =
        rw::OpenSqliteStore(rw::Device::dataDirectory() / PREFERENCES_FILE);
    if (!store) return false;
    rw::Device::SetStore(std::move(store));
    return true;
}

const char* FirstSceneName() {
    return SceneNames::LOADING;
}

#include "game/GameSetup.h"

#include "engine/audio/Audio.h"
#include "engine/audio/DesktopAudio.h"
#include "engine/device/DesktopVibrator.h"
#include "engine/device/Device.h"
#include "engine/device/FileLocalNotifications.h"
#include "engine/device/JsonLinesAnalytics.h"
#include "game/SceneNames.h"

namespace {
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
}  // namespace

bool OpenGameServices(const std::string& dataDirOverride) {
    rw::Device::SetDataDirectory(rw::Device::ResolveDataDirectory(dataDirOverride));
    OpenDesktopDevices(rw::Device::dataDirectory());
    return true;
}

const char* FirstSceneName() {
    return SceneNames::LOADING;
}

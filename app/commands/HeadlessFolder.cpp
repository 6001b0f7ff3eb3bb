#include "app/commands/HeadlessFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "content/Content.h"
#include "engine/audio/Audio.h"
#include "engine/core/EngineContext.h"
#include "engine/device/Device.h"
#include "engine/device/Vibrator.h"
#include "game/GameSetup.h"
#include "services/storage/UnsavedPreferences.h"

TemporaryFolder::TemporaryFolder() {
    // mkdtemp creates the folder and writes its unique name over the X's in place; on failure the
    // path stays empty.
    std::string pattern = (std::filesystem::temp_directory_path() / "rollway-simulate-XXXXXX").string();
    if (mkdtemp(pattern.data())) _path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // The error code overload reports a failed removal here instead of throwing out of the
    // destructor.
    std::error_code ec;
    if (!_path.empty()) std::filesystem::remove_all(_path, ec);
}

std::string PlayHeadless(const std::string& dataDir, const std::function<void()>& play, bool* kept) {
    std::optional<TemporaryFolder> temporary;
    std::string dir = dataDir;
    if (dir.empty()) {
        temporary.emplace();
        if (temporary->path().empty()) return "no temporary folder to play in";
        dir = temporary->path();
    }
    // The plays' own engine context: it lets go of the files before the folder goes.
    const rw::EngineContext context;
    const bool saved = OpenGameServices(dir);
    if (!saved && dataDir.empty()) return "the temporary folder cannot hold the preferences";
    // Nothing to hear or feel.
    rw::Audio::SetOutput(nullptr);
    rw::Device::SetVibration(nullptr);
    RegisterContent();
    play();
    // A write that failed during the play is held in memory, waiting for a next one that never comes.
    if (kept) *kept = saved && Brenmoor::Storage::UnsavedPreferences::HeldCount(rw::Device::Store()) == 0;
    return {};
}

#include "app/PlayWindow.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/StartClock.h"
#include "app/commands/LevelFileOption.h"
#include "autoplay/AutoPlayer.h"
#include "autoplay/LevelPlan.h"
#include "autoplay/LevelSceneProbe.h"
#include "content/Content.h"
#include "content/icon/AppIcon.h"
#include "engine/app/Application.h"
#include "engine/app/EngineSample.h"
#include "engine/app/WindowHost.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/input/ScriptedInput.h"
#include "game/GameSetup.h"
#include "game/SceneNames.h"
#include "levels/LevelHandlers.h"

namespace {

// The result screen stays up this long before an autoplayed window closes.
constexpr double RESULT_SHOWN_SECONDS = 2.0;
// Task bars and window switchers scale the window's icon down from this; large enough for high-DPI ones.
constexpr int WINDOW_ICON_PIXELS = 128;

// The solver's player on the application's pointer, for one level.
struct WindowAutoplay {
    rw::ScriptedInput* input = nullptr;
    LevelSceneProbe probe;
    std::optional<AutoPlayer> player;
    double finishedAt = -1;

    // False once the result has been shown long enough.
    bool BeforeFrame() {
        if (!player->Finished()) {
            player->Tick();
            return true;
        }
        if (finishedAt < 0) finishedAt = rw::Time::unscaledTime;
        return rw::Time::unscaledTime - finishedAt < RESULT_SHOWN_SECONDS;
    }
};

}  // namespace

std::string LevelFileDataDir(const std::string& mainDataDir, const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path full = fs::weakly_canonical(fs::absolute(file, error), error);
    if (full.empty()) full = file;
    // FNV-1a of the full path.
    uint32_t hash = 2166136261u;
    for (const unsigned char c : full.string())
        hash = (hash ^ c) * 16777619u;
    std::string name;
    for (const char c : full.filename().string())
        name += std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' ? c : '_';
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "-%08x", hash);
    return (rw::Device::ResolveDataDirectory(mainDataDir) / "files" / (name + suffix)).string();
}

int PlayInWindow(const GlobalOptions& options, const WindowPlay& play) {
    if (!play.file.empty() && !PlayLevelFile(play.file)) return 2;
    // Everything below lives in the application's engine context and ends with it, in order.
    rw::Application app;
    // Without a usable data folder the game still plays, with nothing saved.
    OpenGameServices(play.file.empty() ? options.dataDir : LevelFileDataDir(options.dataDir, play.file));
    if (options.seed >= 0) {
        rw::Random::Seed(static_cast<uint32_t>(options.seed));
    } else {
        rw::Random::SeedFromDevice();
    }
    RegisterContent();
    rw::RegisterEngineSample();
    if (!rw::SceneManager::LoadScene(play.scene.empty() ? FirstSceneName() : play.scene)) {
        std::fprintf(stderr, "rollway: no scene named '%s'\n", play.scene.c_str());
        return 2;
    }
    rw::WindowOptions window;
    window.windowClass = ROLLWAY_APP_ID;  // the desktop entry's StartupWMClass
    window.icon = PaintAppIcon(WINDOW_ICON_PIXELS);
    WindowAutoplay autoplay;
    if (play.autoplay) {
        auto input = std::make_unique<rw::ScriptedInput>();
        autoplay.input = input.get();
        app.SetInputSource(std::move(input));
        autoplay.player.emplace(*autoplay.input, autoplay.probe, PlanLevel(LevelHandlers::GetDataLevel()));
        window.pointerFromWindow = false;
        window.beforeFrame = [&autoplay] { return autoplay.BeforeFrame(); };
    }
    if (play.reportStart) {
        window.afterFrame = [reported = false](bool presented) mutable {
            if (reported || !presented || rw::SceneManager::ActiveSceneName() == SceneNames::LOADING) return;
            reported = true;
            std::fprintf(stderr, "rollway: first frame %.0f ms after the process started\n",
                         MillisecondsSinceProcessStart());
        };
    }
    const int code = rw::RunInWindow(app, window);
    if (code != 0 || !play.autoplay) return code;
    // Closed before the result: a normal end. A loss or a stuck player is reported.
    const AutoPlayer& player = *autoplay.player;
    if (!player.Finished() || player.phase() == AutoPlayer::Phase::WON) return 0;
    std::fprintf(stderr, "rollway: the autoplayed level ended %s%s%s\n",
                 AutoPlayer::PhaseName(player.phase()), player.failure().empty() ? "" : ": ",
                 player.failure().c_str());
    return 1;
}

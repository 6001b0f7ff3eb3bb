/*
 * Runs a scene without a window for a stretch of game time and saves its final frame as a PNG.
 * Arguments are checked first, then a store is opened, the random generator seeded and the scene
 * loaded. For a named screen the level is staged, and where needed played or touched through
 * scripted input, before the requested seconds run. The command returns 2 for a request it cannot
 * take and 1 when the work itself fails.
 */
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "app/commands/Command.h"
#include "app/commands/LevelFileOption.h"
#include "app/commands/OptionChecks.h"
#include "app/commands/PlayToRoll.h"
#include "autoplay/AutoPlayer.h"
#include "autoplay/LevelPlan.h"
#include "autoplay/LevelSceneProbe.h"
#include "board/BoardController.h"
#include "board/SlideRule.h"
#include "content/Content.h"
#include "engine/app/Application.h"
#include "engine/app/EngineSample.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/device/MemoryKeyValueStore.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/OffscreenBackend.h"
#include "game/Constants.h"
#include "game/DataState.h"
#include "game/GameSetup.h"
#include "game/LoadingManager.h"
#include "game/SceneNames.h"
#include "levels/LevelHandlers.h"
#include "services/storage/PreferenceService.h"
#include "tools/screens/PictureDirector.h"

namespace {

struct ScreenshotOptions {
    std::string scene;
    // The default cannot be told from a given 1, so `hasLevel` records whether --level was on the
    // command line.
    int32_t level = 1;
    bool hasLevel = false;
    double seconds = 1.0;
    std::string out;
    std::string size = "540x960";
    std::string screen;
    std::string file;
};

// "WxH" with both sides from 1 to 8192 pixels.
bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first x and wants text on both sides of it, so "x960" and "540x" are refused.
    const size_t x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    try {
        size_t used = 0;
        width = std::stoi(text.substr(0, x), &used);
        // stoi stops quietly at the first character that is no digit. For "54ax960" it uses 2
        // characters where the x stands at 3, so the size is refused.
        if (used != x) return false;
        height = std::stoi(text.substr(x + 1), &used);
        if (used != text.size() - x - 1) return false;
    } catch (const std::exception&) {
        // stoi throws when there is no number at all or when it does not fit an int; both count as
        // a bad size.
        return false;
    }
    return width > 0 && height > 0 && width <= 8192 && height <= 8192;
}

// A folder of its own under the system's temporary folder, removed when the shot is taken.
class TemporaryDataDir {
  public:
    TemporaryDataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rollway-screenshot-XXXXXX").string();
        // mkdtemp writes the final name over the X's in the string's own buffer. When it fails,
        // `_path` stays empty, and that is how the caller learns of it.
        if (mkdtemp(pattern.data())) _path = pattern;
    }
    ~TemporaryDataDir() {
        if (_path.empty()) return;
        // The store lets go of its file first.
        rw::Device::SetStore(std::make_unique<rw::MemoryKeyValueStore>());
        // The overload with an error code reports a failed removal without throwing, which a
        // destructor must not do.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    // A copy would name the same folder, and the first of the two to go would remove it under the
    // other.
    TemporaryDataDir(const TemporaryDataDir&) = delete;
    TemporaryDataDir& operator=(const TemporaryDataDir&) = delete;
    const std::string& path() const { return _path; }

  private:
    std::string _path;
};

// The level shot writes the saved level and nothing else: only the preference store is opened in the data
// folder; sound, vibration, reminders and analytics stay off.
bool OpenLevelStore(const std::string& dataDir, int32_t level) {
    if (!OpenPreferencesOnly(dataDir)) return false;
    Brenmoor::Storage::PreferenceService::Set<int32_t>(Constants::CURRENT_LEVEL_KEY, level);
    return true;
}

// Puts a finger on the tile of the plan's first slide once play has begun, and keeps it down: "press" only
// presses, "drag" drags it most of the way to the swipe threshold toward its open cell, "bump" swipes it past
// the threshold toward a cell it cannot enter. False when there is no such tile.
bool TouchTile(rw::Application& app, rw::ScriptedInput& input, const std::string& screen) {
    // Runs half a second past the start time, so that the tile is looked up after play has begun.
    app.RunGameSeconds(PictureDirector::START_SECONDS + 0.5);
    const LevelPlan plan = PlanLevel(LevelHandlers::GetDataLevel());
    const LevelSceneProbe probe;
    rw::Scene* scene = rw::SceneManager::GetActiveScene();
    const BoardController* board = scene ? scene->FindObjectOfType<BoardController>() : nullptr;
    // Both emptiness tests must come before the plan's first slide is read through [0][0].
    if (plan.steps.empty() || plan.steps[0].empty() || !board) return false;
    const Slide& slide = plan.steps[0][0];
    const std::optional<rw::Vec2> at = probe.TilePressPoint(slide.index);
    if (!at) return false;
    std::optional<DirectionType> way;
    float share = 0.0f;
    if (screen == "drag") {
        way = slide.direction;
        // Measured against the swipe threshold: for a threshold of 100 the drag covers 85 and
        // stays short of a swipe, while the bump below covers 150 and passes it.
        share = 0.85f;
    } else if (screen == "bump") {
        // A negative SlideTarget marks a direction the tile cannot go. The `!way` test keeps the
        // first one found, in the order up, down, left, right; a tile that can go in all four
        // cannot be bumped.
        for (DirectionType d :
             {DirectionType::UP, DirectionType::DOWN, DirectionType::LEFT, DirectionType::RIGHT})
            if (!way && SlideTarget(board->grid(), slide.index, d) < 0) way = d;
        if (!way) return false;
        share = 1.5f;
    }
    input.Press(*at);
    if (way) {
        const rw::Vec2 to = *at + ScreenDirection(*way) * (probe.SwipeThreshold() * share);
        // Four equal steps, at 1/4, 2/4, 3/4 and the whole way, so the finger travels instead of
        // jumping. No release is queued, so the finger is still down when the frame is taken.
        for (int i = 1; i <= 4; ++i)
            input.MoveTo(*at + (to - *at) * (static_cast<float>(i) / 4.0f));
    }
    // Ticks until the queued events are used up; the caller's --seconds start after the touch.
    while (!input.Done())
        app.Tick(1.0f / 60.0f);
    return true;
}

int RunScreenshot(const ScreenshotOptions& o, const GlobalOptions& global) {
    int width = 0, height = 0;
    if (!ParseSize(o.size, width, height)) {
        std::fprintf(stderr, "rollway: --size wants WIDTHxHEIGHT in pixels (1 to 8192 each), not '%s'\n",
                     o.size.c_str());
        return 2;
    }
    // The two sides are equal when both choices were given or neither was, so one test covers both
    // mistakes.
    if (o.hasLevel == !o.scene.empty()) {
        std::fprintf(stderr, "rollway: screenshot wants one of --scene NAME or --level N\n");
        return 2;
    }
    if (!o.file.empty()) {
        if (!o.hasLevel) {
            std::fprintf(stderr, "rollway: --file goes with --level K, the file's K-th level\n");
            return 2;
        }
        std::shared_ptr<const LevelPack> pack = ReadLevelFileOrSay(o.file);
        if (!pack) return 2;
        // Tested while the pack is still held here, since the call below takes it over.
        if (o.level < 1 || o.level > pack->size()) {
            std::fprintf(stderr, "rollway: %s has %d level%s, no level %d\n", o.file.c_str(), pack->size(),
                         pack->size() == 1 ? "" : "s", o.level);
            return 2;
        }
        if (!PlayCheckedPack(std::move(pack))) return 2;
    }
    std::unique_ptr<TemporaryDataDir> temporary;
    // What follows is set up in the application's engine context, which ends before the folder goes.
    rw::Application app;
    if (o.hasLevel) {
        std::string dataDir = global.dataDir;
        // Without a data folder the level is saved in a temporary one, so the shot leaves no saved
        // level behind. A folder named by the user does get the level written into it.
        if (dataDir.empty()) {
            temporary = std::make_unique<TemporaryDataDir>();
            dataDir = temporary->path();
            if (dataDir.empty()) {
                std::fprintf(stderr, "rollway: cannot make a temporary data folder\n");
                return 1;
            }
        }
        if (!OpenLevelStore(dataDir, o.level)) return 1;
    } else {
        OpenGameServices(global.dataDir);  // a frame needs no saved progress: without a store it still runs
    }
    // Seeded before the scene loads, so that random choices made while it opens already follow the
    // given seed.
    if (global.seed >= 0) {
        rw::Random::Seed(static_cast<uint32_t>(global.seed));
    } else {
        rw::Random::SeedFromDevice();
    }
    // Both registrations come before LoadScene, which looks the scene up by name.
    RegisterContent();
    rw::RegisterEngineSample();

    // The scene runs headless; only the frame at the end is drawn.
    rw::OffscreenBackend offscreen(width, height);
    auto scripted = std::make_unique<rw::ScriptedInput>();
    // The reference is taken before the pointer moves. Moving hands over ownership but leaves the
    // object where it is, so the reference stays good for as long as the application keeps its
    // input source.
    rw::ScriptedInput& input = *scripted;
    const bool touches = o.screen == "press" || o.screen == "drag" || o.screen == "bump";
    const bool played = o.screen == "roll" || o.screen == "end";
    if (played || touches) app.SetInputSource(std::move(scripted));
    // A level opens the way the game does, through the loading scene.
    const std::string sceneName = o.hasLevel ? SceneNames::LOADING : o.scene;
    if (!rw::SceneManager::LoadScene(sceneName)) {
        std::string known;
        for (const std::string& name : rw::SceneManager::RegisteredNames())
            known += (known.empty() ? "" : ", ") + name;
        std::fprintf(stderr, "rollway: no scene named '%s' (scenes: %s)\n", o.scene.c_str(), known.c_str());
        return 2;
    }
    if (!o.screen.empty()) {
        // The loading scene hands over to the level scene within a few frames.
        for (int frame = 0;
             frame < 10 && rw::SceneManager::ActiveSceneName() != LoadingManager::LevelSceneName(); ++frame)
            app.Tick(1.0f / 60.0f);
        // The loop above gives up after ten frames, so this may be a scene other than the level's,
        // or none; the test below deals with both.
        rw::Scene* level = rw::SceneManager::GetActiveScene();
        if (!level || !PictureDirector::Stage(*level, o.screen)) {
            std::fprintf(stderr, "rollway: --screen wants one of %s, in a scene with the game's screens\n",
                         PictureDirector::SCREENS);
            return 2;
        }
        // Only "end" asks for the last board; "roll" stops at the first pour.
        if (played && !PlayToRoll(app, input, o.screen == "end")) {
            std::fprintf(stderr, "rollway: the level's balls never poured\n");
            return 1;
        }
        if (touches && !TouchTile(app, input, o.screen)) {
            std::fprintf(stderr, "rollway: no tile of the level's first slide to touch\n");
            return 1;
        }
    }
    // Staging, playing and touching have used game time of their own by now, so these seconds come
    // on top of it.
    app.RunGameSeconds(o.seconds);
    // Fetched again because the active scene may have changed during the run.
    rw::Scene* scene = rw::SceneManager::GetActiveScene();
    if (!scene) {
        std::fprintf(stderr, "rollway: the scene '%s' did not open\n", o.scene.c_str());
        return 1;
    }
    offscreen.Draw(*scene);
    if (!offscreen.SavePng(o.out)) return 1;
    std::string shown = o.hasLevel ? "level " + std::to_string(o.level) : o.scene;
    if (!o.screen.empty()) shown += " (" + o.screen + " screen)";
    std::printf("%s: %s at %.2f s, %d x %d\n", o.out.c_str(), shown.c_str(), rw::Time::time.value(), width,
                height);
    return 0;
}

}  // namespace

void AddScreenshotCommand(CLI::App& app, const GlobalOptions& options, int& exitCode) {
    auto o = std::make_shared<ScreenshotOptions>();
    CLI::App* cmd = app.add_subcommand("screenshot", "Run a scene headless and save a frame as PNG");
    CLI::Option* scene =
        cmd->add_option("--scene", o->scene, "Scene to open (e.g. engine-sample, Loading, MainSceneLevel)");
    CLI::Option* level = cmd->add_option(
        "--level", o->level, "Saved level number to open the level scene on (the data folder's saved level)");
    level->check(LEVEL_NUMBER);
    // The parser refuses both options together; giving neither is caught in RunScreenshot.
    level->excludes(scene);
    cmd->add_option("--seconds", o->seconds, "Seconds of game time to run before the frame is taken")
        ->capture_default_str()
        ->check(FINITE_NUMBER)
        ->check(CLI::Range(0.0, 3600.0));
    cmd->add_option("--out", o->out, "PNG file to write")->required()->check(PNG_FILE_NAME);
    cmd->add_option("--size", o->size, "Frame size in pixels, WIDTHxHEIGHT (default 540x960)");
    cmd->add_option(
        "--screen", o->screen,
        std::string("Steer the level scene to a screen first: ") + PictureDirector::SCREENS +
            " (win and lose come 1.1 s in; --seconds counts from the level scene's start, for "
            "roll from the pour, for end from the pour on the last board, for press, drag and bump "
            "from the touch)");
    cmd->add_option("--file", o->file, "With --level K: open the K-th level of this level file")
        ->option_text("FILE");
    cmd->callback([o, level, &options, &exitCode] {
        // The option's count tells a given --level 1 from the default of 1.
        o->hasLevel = level->count() > 0;
        exitCode = RunScreenshot(*o, options);
    });
}

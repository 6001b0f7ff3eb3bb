// The phone version: the game in a web page. The page passes its address's query:
// "scene=NAME" opens another scene, "balls=N" sizes the drawing benchmark's scene, "cpu" draws every
// frame on the CPU instead of the GPU, "seed=N" fixes the random generator, "level=N" opens level N for
// this visit (the saved progress stays as it was), "test-hooks" tells a test driver the page's state and
// every frame's figures after each frame, "touch-player" has the autoplayer play it through the page's
// touch events (see TouchPlayer.h; it brings the hooks along), "fixed-frame" advances the game by 1/60 s
// each frame whatever the frame rate (to measure the work of a frame at 60 frames a second where the page
// cannot reach it).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <emscripten.h>

#include "autoplay/LevelSceneProbe.h"
#include "content/Content.h"
#include "engine/app/Application.h"
#include "engine/app/EngineSample.h"
#include "engine/app/web/BrowserHost.h"
#include "engine/app/web/BrowserVibrator.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Device.h"
#include "engine/device/OverlayKeyValueStore.h"
#include "game/Constants.h"
#include "game/DataState.h"
#include "game/GameSetup.h"
#include "services/storage/PreferenceService.h"
#include "tools/bench/DrawingBenchScene.h"
#include "tools/web/TouchPlayer.h"

namespace {

struct PageOptions {
    std::string scene;
    int balls = 600;
    long long seed = -1;
    int level = 0;
    bool cpu = false;
    bool touchPlayer = false;
    bool testHooks = false;
    bool fixedFrame = false;
};

PageOptions ParseQuery(const std::string& query) {
    PageOptions options;
    size_t begin = 0;
    while (begin <= query.size()) {
        size_t end = query.find('&', begin);
        if (end == std::string::npos) end = query.size();
        const std::string arg = query.substr(begin, end - begin);
        begin = end + 1;
        const auto eq = arg.find('=');
        const std::string key = arg.substr(0, eq);
        const std::string value = eq == std::string::npos ? "" : arg.substr(eq + 1);
        if (key == "scene") {
            options.scene = value;
        } else if (key == "balls") {
            options.balls = std::clamp(std::atoi(value.c_str()), 0, 20000);
        } else if (key == "seed") {
            options.seed = std::atoll(value.c_str());
        } else if (key == "level") {
            options.level = std::max(0, std::atoi(value.c_str()));
        } else if (key == "cpu") {
            options.cpu = true;
        } else if (key == "touch-player") {
            options.touchPlayer = options.testHooks = true;
        } else if (key == "test-hooks") {
            options.testHooks = true;
        } else if (key == "fixed-frame") {
            options.fixedFrame = true;
        }
    }
    return options;
}

// The page keeps the screen on while the balls roll: it is told when a roll begins and ends.
void TellPageOfRoll() {
    static bool rolling = false;
    const bool now = DataState::GameState == GameState::IS_ROLLING;
    if (now == rolling) return;
    rolling = now;
    EM_ASM(
        {
            if (Module.rollwayRolling) Module.rollwayRolling(!!$0);
        },
        now ? 1 : 0);
}

}  // namespace

// The page calls this once the runtime is up, with its address's query (without the "?"). It is not
// `main`: the compiler gives a main with arguments another name than this emscripten's runtime calls.
extern "C" EMSCRIPTEN_KEEPALIVE void rollway_main(const char* query) {
    static const PageOptions page = ParseQuery(query ? query : "");
    static rw::Application app;
    static std::unique_ptr<TouchPlayer> player;
    rw::BrowserOptions options;
    options.gpuDrawing = !page.cpu;
    if (page.fixedFrame) options.fixedFrameSeconds = 1.0f / 60.0f;
    // The game alone tells the page only of its rolls; a test driver's hooks run when asked.
    options.reportFrames = page.testHooks;
    options.afterFrame = [] {
        TellPageOfRoll();
        if (player) {
            player->AfterFrame();
        } else if (page.testHooks) {
            PublishPageState();
        }
    };
    rw::RunInBrowser(app, options, [dataDirectory = options.dataDirectory] {
        const bool saved = OpenGameServices(dataDirectory);
        rw::Device::SetVibration(rw::MakeBrowserVibrator());
        if (page.seed >= 0) {
            rw::Random::Seed(static_cast<uint32_t>(page.seed));
        } else {
            rw::Random::SeedFromDevice();
        }
        if (page.level > 0) {
            rw::Device::SetStore(std::make_unique<rw::OverlayKeyValueStore>(
                rw::Device::TakeStore(),
                std::vector<rw::KeyValueStore::Change>{{Constants::CURRENT_LEVEL_KEY, int32_t{page.level}}}));
        }
        RegisterContent();
        rw::RegisterEngineSample();
        rw::bench::RegisterDrawingBenchScene(page.balls);
        if (page.scene.empty() || !rw::SceneManager::LoadScene(page.scene)) {
            if (!page.scene.empty())
                std::fprintf(stderr, "rollway: no scene named '%s'\n", page.scene.c_str());
            rw::SceneManager::LoadScene(FirstSceneName());
        }
        if (page.touchPlayer) player = std::make_unique<TouchPlayer>(std::make_unique<LevelSceneProbe>());
        return saved;
    });
}

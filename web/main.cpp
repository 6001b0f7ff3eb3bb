// The phone version: the game in a web page. The page passes its address's query as arguments:
// "scene=NAME" opens another scene, "balls=N" sizes the drawing benchmark's scene, "cpu" draws every
// frame on the CPU instead of the GPU, "seed=N" fixes the random generator.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/Content.h"
#include "engine/app/Application.h"
#include "engine/app/EngineSample.h"
#include "engine/app/web/BrowserHost.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/render/bench/DrawingBenchScene.h"
#include "game/GameSetup.h"

namespace {

struct PageOptions {
    std::string scene;
    int balls = 600;
    long long seed = -1;
    bool cpu = false;
};

PageOptions ParseArguments(int argc, char** argv) {
    PageOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto eq = arg.find('=');
        const std::string key = arg.substr(0, eq);
        const std::string value = eq == std::string::npos ? "" : arg.substr(eq + 1);
        if (key == "scene") {
            options.scene = value;
        } else if (key == "balls") {
            options.balls = std::clamp(std::atoi(value.c_str()), 0, 20000);
        } else if (key == "seed") {
            options.seed = std::atoll(value.c_str());
        } else if (key == "cpu") {
            options.cpu = true;
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    static const PageOptions page = ParseArguments(argc, argv);
    static rw::Application app;
    rw::BrowserOptions options;
    options.gpuDrawing = !page.cpu;
    rw::RunInBrowser(app, options, [dataDirectory = options.dataDirectory] {
        const bool saved = OpenGameServices(dataDirectory);
        if (page.seed >= 0) {
            rw::Random::Seed(static_cast<uint32_t>(page.seed));
        } else {
            rw::Random::SeedFromDevice();
        }
        RegisterContent();
        rw::RegisterEngineSample();
        rw::bench::RegisterDrawingBenchScene(page.balls);
        if (page.scene.empty() || !rw::SceneManager::LoadScene(page.scene)) {
            if (!page.scene.empty())
                std::fprintf(stderr, "rollway: no scene named '%s'\n", page.scene.c_str());
            rw::SceneManager::LoadScene(FirstSceneName());
        }
        return saved;
    });
    return 0;
}

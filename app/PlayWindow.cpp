#include "app/PlayWindow.h"

#include <cstdio>

#include "content/Content.h"
#include "engine/app/Application.h"
#include "engine/app/EngineSample.h"
#include "engine/app/WindowHost.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "game/GameSetup.h"

int PlayInWindow(const GlobalOptions& options, const std::string& scene) {
    // Without a usable data folder the game still plays, with nothing saved.
    OpenGameServices(options.dataDir);
    if (options.seed >= 0) {
        rw::Random::Seed(static_cast<uint32_t>(options.seed));
    } else {
        rw::Random::SeedFromDevice();
    }
    RegisterContent();
    rw::RegisterEngineSample();
    rw::Application app;
    if (!rw::SceneManager::LoadScene(scene.empty() ? FirstSceneName() : scene)) {
        std::fprintf(stderr, "rollway: no scene named '%s'\n", scene.c_str());
        return 2;
    }
    return rw::RunInWindow(app, rw::WindowOptions{});
}

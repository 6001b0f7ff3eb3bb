#include "app/PlayWindow.h"

#include "content/Content.h"
#include "engine/app/Application.h"
#include "engine/app/WindowHost.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "game/GameSetup.h"

int PlayInWindow(const GlobalOptions& options) {
    // Without a usable data folder the game still plays, with nothing saved.
    OpenGameServices(options.dataDir);
    if (options.seed >= 0) {
        rw::Random::Seed(static_cast<uint32_t>(options.seed));
    } else {
        rw::Random::SeedFromDevice();
    }
    RegisterContent();
    rw::Application app;
    rw::SceneManager::LoadScene(FirstSceneName());
    return rw::RunInWindow(app, rw::WindowOptions{});
}

#include <cstdio>
#include <memory>
#include <string>

#include "app/commands/Command.h"
#include "app/commands/OptionChecks.h"
#include "content/Content.h"
#include "engine/app/Application.h"
#include "engine/app/EngineSample.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/OffscreenBackend.h"
#include "game/GameSetup.h"

namespace {

struct ScreenshotOptions {
    std::string scene;
    double seconds = 1.0;
    std::string out;
    std::string size = "540x960";
};

// "WxH" with both sides from 1 to 8192 pixels.
bool ParseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    try {
        size_t used = 0;
        width = std::stoi(text.substr(0, x), &used);
        if (used != x) return false;
        height = std::stoi(text.substr(x + 1), &used);
        if (used != text.size() - x - 1) return false;
    } catch (const std::exception&) {
        return false;
    }
    return width > 0 && height > 0 && width <= 8192 && height <= 8192;
}

int RunScreenshot(const ScreenshotOptions& o, const GlobalOptions& global) {
    int width = 0, height = 0;
    if (!ParseSize(o.size, width, height)) {
        std::fprintf(stderr, "rollway: --size wants WIDTHxHEIGHT in pixels (1 to 8192 each), not '%s'\n",
                     o.size.c_str());
        return 2;
    }
    OpenGameServices(global.dataDir);  // a frame needs no saved progress: without a store it still runs
    if (global.seed >= 0) {
        rw::Random::Seed(static_cast<uint32_t>(global.seed));
    } else {
        rw::Random::SeedFromDevice();
    }
    RegisterContent();
    rw::RegisterEngineSample();
    rw::Time::Reset();

    // The scene runs headless; only the frame at the end is drawn.
    rw::OffscreenBackend offscreen(width, height);
    rw::Application app;
    if (!rw::SceneManager::LoadScene(o.scene)) {
        std::string known;
        for (const std::string& name : rw::SceneManager::RegisteredNames())
            known += (known.empty() ? "" : ", ") + name;
        std::fprintf(stderr, "rollway: no scene named '%s' (scenes: %s)\n", o.scene.c_str(), known.c_str());
        return 2;
    }
    app.RunGameSeconds(o.seconds);
    rw::Scene* scene = rw::SceneManager::GetActiveScene();
    if (!scene) {
        std::fprintf(stderr, "rollway: the scene '%s' did not open\n", o.scene.c_str());
        return 1;
    }
    offscreen.Draw(*scene);
    if (!offscreen.SavePng(o.out)) return 1;
    std::printf("%s: %s at %.2f s, %d x %d\n", o.out.c_str(), o.scene.c_str(), rw::Time::time, width, height);
    return 0;
}

}  // namespace

void AddScreenshotCommand(CLI::App& app, const GlobalOptions& options, int& exitCode) {
    auto o = std::make_shared<ScreenshotOptions>();
    CLI::App* cmd = app.add_subcommand("screenshot", "Run a scene headless and save a frame as PNG");
    cmd->add_option("--scene", o->scene, "Scene to open (e.g. engine-sample, Loading, MainSceneLevel)")
        ->required();
    cmd->add_option("--seconds", o->seconds, "Seconds of game time to run before the frame is taken")
        ->capture_default_str()
        ->check(FINITE_NUMBER)
        ->check(CLI::Range(0.0, 3600.0));
    cmd->add_option("--out", o->out, "PNG file to write")->required()->check(PNG_FILE_NAME);
    cmd->add_option("--size", o->size, "Frame size in pixels, WIDTHxHEIGHT (default 540x960)");
    cmd->callback([o, &options, &exitCode] { exitCode = RunScreenshot(*o, options); });
}

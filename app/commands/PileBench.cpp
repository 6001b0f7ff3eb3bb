/*
 * Measures what drawing the collector's pile costs. It plays a real level by scripted input until
 * the end zone is in view, fills the pile directly, then times offscreen frames of the same
 * standing scene with the pile's discs and with them taken out. The physics body count is read on
 * both sides of the fill, and a difference fails the command. The order matters: the store, seed
 * and content are set up before the first scene loads, and no game tick runs once the fill begins.
 */
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/commands/Command.h"
#include "app/commands/OptionChecks.h"
#include "app/commands/PlayToRoll.h"
#include "content/Content.h"
#include "content/balls/HeldBalls.h"
#include "content/screens/HudLayout.h"
#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Device.h"
#include "engine/device/MemoryKeyValueStore.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/OffscreenBackend.h"
#include "game/Constants.h"
#include "game/LoadingManager.h"
#include "game/SceneNames.h"
#include "services/storage/PreferenceService.h"

namespace {

struct PileBenchSettings {
    int balls = 600;
    int level = 1;
    int frames = 200;
    int width = 540;
    int height = 960;
    bool json = false;
};

struct Spread {
    double median = 0, low = 0, high = 0;  // the median and the quartiles
};

// Takes a copy because it sorts. The list must not be empty: the size minus one would wrap round.
Spread SpreadOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    // Picks the nearest measured value without interpolating. For 200 values the lower quartile is
    // 0.25 * 199 + 0.5 = 50.25, so index 50; the median is index 100 and the upper quartile index
    // 149.
    auto at = [&](double q) { return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5)]; };
    return {at(0.5), at(0.25), at(0.75)};
}

// Frames drawn offscreen, each timed.
Spread DrawMs(rw::OffscreenBackend& offscreen, rw::Scene& scene, int frames) {
    offscreen.Draw(scene);  // pictures made on the first draw are not the figure
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        offscreen.Draw(scene);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return SpreadOf(ms);
}

// Returns 1 when the last board never pours, when the end zone has no pile with a renderer, or
// when the fill changed the number of bodies.
int RunPileBench(const PileBenchSettings& s, const GlobalOptions& options) {
    // Everything is set up in the application's engine context.
    rw::Application app;
    // The memory store goes in before the level is written to the preferences. That preference is
    // the only way the game is told here which level to play, so it must be set before the loading
    // scene starts.
    rw::Device::SetStore(std::make_unique<rw::MemoryKeyValueStore>());
    Brenmoor::Storage::PreferenceService::Set<int32_t>(Constants::CURRENT_LEVEL_KEY, s.level);
    // A negative seed falls back to 1, so runs without a seed of their own start from the same
    // random state.
    rw::Random::Seed(static_cast<uint32_t>(options.seed >= 0 ? options.seed : 1));
    RegisterContent();

    rw::OffscreenBackend offscreen(s.width, s.height);
    auto scripted = std::make_unique<rw::ScriptedInput>();
    // Ownership moves to the application on the next line; this reference is kept because
    // PlayToRoll still has to drive the input.
    rw::ScriptedInput& input = *scripted;
    app.SetInputSource(std::move(scripted));
    rw::SceneManager::LoadScene(SceneNames::LOADING);
    // Ticks until the loading scene has given way to the level scene, ten frames at most.
    for (int frame = 0; frame < 10 && rw::SceneManager::ActiveSceneName() != LoadingManager::LevelSceneName();
         ++frame)
        app.Tick(1.0f / 60.0f);
    if (!PlayToRoll(app, input, true)) {
        std::fprintf(stderr, "rollway: level %d's last board never poured\n", s.level);
        return 1;
    }
    // On until a ball reaches the rope and the view has settled on the end zone.
    for (int frame = 0; frame < 60 * 60 && !(HudLayout::Instance && HudLayout::Instance->EndZoneView());
         ++frame)
        app.Tick(1.0f / 60.0f);
    app.RunGameSeconds(2.0);
    rw::Scene* scene = rw::SceneManager::GetActiveScene();
    CollectorPile* pile = scene ? scene->FindObjectOfType<CollectorPile>() : nullptr;
    // The wait above also ends after 3600 frames without an end zone view, so the scene, the pile
    // and its renderer are each tested before use.
    if (!pile || !pile->renderer) {
        std::fprintf(stderr, "rollway: level %d's end zone has no pile\n", s.level);
        return 1;
    }

    // The scene stands still from here: only the pile changes between the two measures.
    rw::PhysicsWorld& world = rw::PhysicsWorld::Of(*scene);
    const int bodiesBefore = world.bodyCount();
    const float half = pile->settled().vessel().floorHalf;
    const auto fillStart = std::chrono::steady_clock::now();
    // Ends at the wanted count or when the pile takes no more. Balls already collected count too:
    // with 1 on the pile and 600 wanted, 599 are added.
    while (static_cast<int>(pile->Count()) < s.balls && pile->AddAny(-half, half)) {
    }
    const double fillMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - fillStart).count();
    // The real count, which the output reports instead of the one asked for, since a full bin can
    // stop the fill early.
    const int piled = static_cast<int>(pile->Count());
    const int bodiesAfter = world.bodyCount();
    const Spread full = DrawMs(offscreen, *scene, s.frames);
    std::vector<rw::DiscsRenderer::Disc> kept;
    // Swapping empties the renderer's list without copying a disc. The pile itself keeps its
    // balls, and the second swap puts the pictures back after the measure.
    kept.swap(pile->renderer->discs);
    const Spread empty = DrawMs(offscreen, *scene, s.frames);
    pile->renderer->discs.swap(kept);

    if (s.json) {
        // Each draw figure is a list in the order median, lower quartile, upper quartile.
        const nlohmann::ordered_json out = {{"level", s.level},
                                            {"width", s.width},
                                            {"height", s.height},
                                            {"piled", piled},
                                            {"bodiesBefore", bodiesBefore},
                                            {"bodiesAfter", bodiesAfter},
                                            {"fillMs", fillMs},
                                            {"drawMsWithPile", {full.median, full.low, full.high}},
                                            {"drawMsWithoutPile", {empty.median, empty.low, empty.high}}};
        std::printf("%s\n", out.dump().c_str());
    } else {
        std::printf("pile: level %d's end zone at %d x %d, median (quartiles) of %d frames\n", s.level,
                    s.width, s.height, s.frames);
        std::printf("  drawing, %4d piled  %8.3f ms/frame (%.3f to %.3f)\n", piled, full.median, full.low,
                    full.high);
        std::printf("  drawing, none piled  %8.3f ms/frame (%.3f to %.3f)\n", empty.median, empty.low,
                    empty.high);
        std::printf("  settling %d balls    %8.3f ms in all\n", piled, fillMs);
        std::printf("  physics bodies       %8d before, %d after\n", bodiesBefore, bodiesAfter);
    }
    return bodiesBefore == bodiesAfter ? 0 : 1;
}

}  // namespace

void AddPileBench(CLI::App& bench, const GlobalOptions& options, int& exitCode) {
    CLI::App* command = bench.add_subcommand(
        "pile", "Frame time of drawing the collector's pile: the end zone with and without its balls");
    command->footer(
        "Plays the level through the pointer until a ball reaches the rope and the view is framed on the "
        "end\n"
        "zone, fills the collector's pile to --balls pictures (as many as the bin holds at most), then "
        "draws\n"
        "the standing scene offscreen with the pile and without it. Exit 1 if the pile made a body.");
    // Shared with the callback, which runs after this function has returned. The options and the
    // exit code are captured by reference, so the caller must keep them alive until parsing is
    // done.
    auto settings = std::make_shared<PileBenchSettings>();
    command->add_option("--balls", settings->balls, "Balls on the pile")
        ->check(CLI::Range(0, 5000))
        ->capture_default_str();
    // Two checks: the first refuses text that is not a plain whole number, such as 1.5, and the
    // second narrows the range to 1 to 13.
    command->add_option("--level", settings->level, "Saved level number played, 1 to 13")
        ->check(LEVEL_NUMBER)
        ->check(CLI::Range(1, 13))
        ->capture_default_str();
    command->add_option("--frames", settings->frames, "Frames measured each way")
        ->check(CLI::Range(1, 100000))
        ->capture_default_str();
    AddPixelSizeOptions(*command, settings->width, settings->height, "Drawing");
    command->add_flag("--json", settings->json, "Print one JSON object");
    command->callback([settings, &options, &exitCode] { exitCode = RunPileBench(*settings, options); });
}

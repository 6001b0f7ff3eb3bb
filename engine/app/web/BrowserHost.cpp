#include "engine/app/web/BrowserHost.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <utility>

#include "engine/app/Application.h"
#include "engine/app/web/BrowserStorage.h"
#include "engine/audio/Audio.h"
#include "engine/core/Screen.h"
#include "engine/input/sdl/SdlInputSource.h"
#include "engine/render/sdl/SdlGpuBackend.h"
#include "engine/render/sdl/SdlWindowBackend.h"

namespace rw {

namespace {

constexpr float kMaxFrameSeconds = 0.1f;  // a tab in the background is not one giant step when it returns
constexpr const char* kNotKept = "Progress will not be kept in this browser.";
constexpr const char* kSetAside =
    "The saved progress in this browser was damaged; it was set aside and a new one was started.";

// How many files of the folder were set aside as damaged (named "<file>.bad", "<file>.bad.2", ...).
int SetAsideCount(const std::string& folder) {
    std::error_code ec;
    int count = 0;
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (it->path().filename().string().find(".bad") != std::string::npos) ++count;
    }
    return count;
}

// What the page is told, through functions it may define on Module: rollwayNotice(text) once for each
// problem, rollwayReady() when the first frame is drawn, rollwayFrame(ms, width, height, phases) after
// every frame with the time the game's own work took and its split: [fixed steps ms, update ms, draw ms,
// fixed steps run].
void TellPage(const char* text) {
    EM_ASM(
        {
            var text = UTF8ToString($0);
            if (Module.rollwayNotice)
                Module.rollwayNotice(text);
            else
                console.warn(text);
        },
        text);
}

struct BrowserRun {
    Application* app = nullptr;
    SDL_Window* window = nullptr;
    SdlGpuBackend* gpu = nullptr;  // the backend is the application's; the host keeps a view
    SdlWindowBackend* cpu = nullptr;
    SdlInputSource* input = nullptr;
    double last = 0;
    bool toldNotKept = false;
    bool toldFault = false;
    bool ready = false;
    bool paused = false;
    std::function<void()> afterFrame;
    bool reportFrames = false;
    float fixedFrameSeconds = 0.0f;
};

BrowserRun g_run;

void OutputSize(int& width, int& height) {
    if (g_run.gpu) {
        g_run.gpu->OutputSize(width, height);
    } else if (g_run.cpu) {
        g_run.cpu->OutputSize(width, height);
    }
}

void Frame() {
    // Pumped once and then drained: SDL_PollEvent would also queue and time a marker event each frame.
    SDL_Event event;
    SDL_PumpEvents();
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
        g_run.input->HandleEvent(event);
    const double now = emscripten_get_now();
    float dt = static_cast<float>((now - g_run.last) / 1000.0);
    g_run.last = now;
    if (dt > kMaxFrameSeconds) dt = kMaxFrameSeconds;
    if (dt < 0) dt = 0;
    if (g_run.fixedFrameSeconds > 0) dt = g_run.fixedFrameSeconds;
    int width = 0, height = 0;
    OutputSize(width, height);
    if (width > 0 && height > 0) {
        Screen::width = width;
        Screen::height = height;
    }
    // A fault in one frame is reported and the game goes on with the next; nothing is thrown at the page.
    try {
        g_run.app->Tick(dt);
    } catch (const std::exception& e) {
        if (!std::exchange(g_run.toldFault, true)) std::fprintf(stderr, "rollway: %s\n", e.what());
    }
    const double spent = emscripten_get_now() - now;
    if (g_run.afterFrame) {
        try {
            g_run.afterFrame();
        } catch (const std::exception& e) {
            if (!std::exchange(g_run.toldFault, true)) std::fprintf(stderr, "rollway: %s\n", e.what());
        }
    }
    BrowserStorage::SaveIfChanged();
    if (!BrowserStorage::kept() && !std::exchange(g_run.toldNotKept, true)) TellPage(kNotKept);
    if (g_run.reportFrames) {
        const FramePhaseTimes& phases = g_run.app->lastFrameTimes();
        EM_ASM(
            {
                if (Module.rollwayFrame) Module.rollwayFrame($0, $1, $2, [ $3, $4, $5, $6, $7, $8 ]);
            },
            spent, width, height, phases.fixedSteps, phases.update, phases.draw, phases.steps,
            phases.physicsThread, phases.waited);
    }
    if (!std::exchange(g_run.ready, true)) {
        EM_ASM({
            if (Module.rollwayReady) Module.rollwayReady();
        });
    }
}

// The window on the page's canvas, resized with the page. The GPU draws when WebGL is there, at the
// device's pixel ratio and multisampled when it can be; without it every frame is drawn on the CPU, at one
// pixel per CSS pixel, and shown through SDL's software renderer.
bool OpenWindow(bool gpuDrawing) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "rollway: cannot start the video (%s)\n", SDL_GetError());
        return false;
    }
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    if (gpuDrawing) {
        for (int samples : {4, 0}) {
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
            g_run.window =
                SDL_CreateWindow("Rollway", 0, 0, 360, 640,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL);
            if (!g_run.window) continue;
            auto gpu = std::make_unique<SdlGpuBackend>(g_run.window);
            if (gpu->ok()) {
                g_run.gpu = gpu.get();
                g_run.app->SetRenderBackend(std::move(gpu));
                return true;
            }
            gpu.reset();
            SDL_DestroyWindow(g_run.window);
            g_run.window = nullptr;
        }
        std::fprintf(stderr, "rollway: no WebGL; drawing on the CPU\n");
    }
    // SDL's software frame fills the canvas only at one pixel per CSS pixel, which also keeps the CPU's
    // work within reach.
    g_run.window = SDL_CreateWindow("Rollway", 0, 0, 360, 640, SDL_WINDOW_RESIZABLE);
    if (!g_run.window) {
        std::fprintf(stderr, "rollway: cannot open the canvas (%s)\n", SDL_GetError());
        return false;
    }
    auto cpu = std::make_unique<SdlWindowBackend>(g_run.window);
    if (!cpu->ok()) {
        std::fprintf(stderr, "rollway: cannot draw on the canvas (%s)\n", SDL_GetError());
        return false;
    }
    g_run.cpu = cpu.get();
    g_run.app->SetRenderBackend(std::move(cpu));
    return true;
}

// A page in the background is silent: its frames stop, and so does its sound, until it shows again.
EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    Audio::Output().SetPaused(e->hidden != 0);
    return EM_FALSE;
}

// The start, after the saved folder has loaded, in pieces that each run in a task of their own: the
// game's services, then its canvas (the GPU's context), then the first frame. No piece holds the page's
// thread for the whole start, and the page can paint its loading screen between them.
struct StartPieces {
    bool kept = false;
    bool gpuDrawing = true;
    std::string folder;
    std::function<bool()> start;
};

StartPieces g_start;

void BeginFrames(void*) {
    auto input = std::make_unique<SdlInputSource>();
    g_run.input = input.get();
    g_run.app->SetInputSource(std::move(input));
    g_run.last = emscripten_get_now();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, VisibilityChanged);
    // 0 frames a second: the browser's animation frame paces the loop.
    emscripten_set_main_loop(Frame, 0, 0);
}

// The page readies the browser's GPU side off its thread while the game downloads (Module.rollwayGpuWarming
// while it does); a context opened meanwhile would wait for it on the page's thread.
constexpr double kGpuWarmingWaitMs = 3000;
constexpr double kGpuWarmingPollMs = 20;
double g_waitedForGpu = 0;

void OpenCanvas(void*) {
    const bool warming = g_start.gpuDrawing && EM_ASM_INT({ return Module.rollwayGpuWarming ? 1 : 0; }) != 0;
    if (warming && g_waitedForGpu < kGpuWarmingWaitMs) {
        g_waitedForGpu += kGpuWarmingPollMs;
        emscripten_set_timeout(OpenCanvas, kGpuWarmingPollMs, nullptr);
        return;
    }
    if (!OpenWindow(g_start.gpuDrawing)) {
        TellPage("This browser cannot show the game.");
        return;
    }
    emscripten_set_timeout(BeginFrames, 0, nullptr);
}

void OpenServices(void*) {
    bool saved = false;
    const int setAsideBefore = SetAsideCount(g_start.folder);
    try {
        saved = g_start.start();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rollway: %s\n", e.what());
    }
    g_start.start = nullptr;
    // Opening the game's files set a damaged one aside (its console line says which): the player is told.
    if (SetAsideCount(g_start.folder) > setAsideBefore) TellPage(kSetAside);
    if (!g_start.kept || !saved) {
        g_run.toldNotKept = true;
        TellPage(kNotKept);
    }
    emscripten_set_timeout(OpenCanvas, 0, nullptr);
}

}  // namespace

void RunInBrowser(Application& app, const BrowserOptions& options, std::function<bool()> start) {
    g_run.app = &app;
#ifdef __EMSCRIPTEN_PTHREADS__
    // With threads, the physics step runs beside the page between frames instead of inside them.
    app.SetPhysicsAhead(true);
#endif
    g_run.afterFrame = options.afterFrame;
    g_run.reportFrames = options.reportFrames;
    g_run.fixedFrameSeconds = options.fixedFrameSeconds;
    g_start.gpuDrawing = options.gpuDrawing;
    g_start.folder = options.dataDirectory;
    g_start.start = std::move(start);
    BrowserStorage::Load(g_start.folder, [](bool kept) {
        g_start.kept = kept;
        OpenServices(nullptr);
    });
}

}  // namespace rw

// The page pauses the game while it is hidden or while a phone is held sideways, and resumes it where it
// was: the time away is not played.
extern "C" EMSCRIPTEN_KEEPALIVE void rollway_pause(int paused) {
    if ((paused != 0) == rw::g_run.paused) return;
    rw::g_run.paused = paused != 0;
    if (rw::g_run.paused) {
        emscripten_pause_main_loop();
    } else {
        rw::g_run.last = emscripten_get_now();
        emscripten_resume_main_loop();
    }
}

#include "engine/app/WindowHost.h"

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/core/EngineContext.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/sdl/SdlInputSource.h"
#include "engine/render/sdl/SdlWindowBackend.h"

namespace rw {

namespace {

constexpr float kMaxFrameSeconds = 0.1f;      // a stall (window dragged, debugger) is not one giant step
constexpr double kFrameSeconds = 1.0 / 60.0;  // frames are paced to this when presenting did not wait

bool HasDisplay() {
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER"))
        return false;
    // The game takes no typed text, so Xlib's table of compose sequences, read from a large file at every
    // start (about 10 ms), is left empty. A table named in the environment is kept.
    SDL_setenv("XCOMPOSEFILE", "/dev/null", 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    // Without a display SDL may fall back to a driver that shows nothing; treat that as no display.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if ((name == "offscreen" || name == "dummy" || name == "evdev" || name == "KMSDRM") &&
        !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_Quit();
        return false;
    }
    return true;
}

// The game stops while the window is in the background or minimised, and resumes where it was.
bool PausesTheGame(const SDL_WindowEvent& e, bool paused) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            return false;
        default:
            return paused;
    }
}

// SDL reads the window class from the environment when its video starts.
void AskForWindowClass(const std::string& windowClass) {
    if (windowClass.empty()) return;
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", windowClass.c_str(), 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", windowClass.c_str(), 0);
}

void SetIcon(SDL_Window* window, const Bitmap& icon) {
    if (icon.width <= 0 || icon.height <= 0) return;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(icon.pixels.data()), icon.width, icon.height,
                                           32, icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;  // a window without its icon still plays
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

}  // namespace

int RunInWindow(Application& app, const WindowOptions& options) {
    AskForWindowClass(options.windowClass);
    if (!HasDisplay()) {
        std::fprintf(stderr, "rollway: no display to open a window on (set DISPLAY or WAYLAND_DISPLAY)\n");
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "rollway: cannot open a window (%s)\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SetIcon(window, options.icon);
    auto backend = std::make_unique<SdlWindowBackend>(window, SdlWindowBackend::Output::SURFACE);
    if (!backend->ok()) {
        std::fprintf(stderr, "rollway: cannot draw in the window (%s)\n", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    SdlWindowBackend* display = backend.get();
    const bool vsync = display->vsync();
    app.SetRenderBackend(std::move(backend));

    SdlInputSource* pointer = nullptr;
    if (options.pointerFromWindow) {
        auto input = std::make_unique<SdlInputSource>();
        pointer = input.get();
        app.SetInputSource(std::move(input));
    }

    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    bool running = true;
    bool paused = false;
    while (running) {
        SDL_Event event;
        // While paused, sleep until something happens instead of spinning.
        bool have = paused ? SDL_WaitEventTimeout(&event, 250) != 0 : SDL_PollEvent(&event) != 0;
        while (have) {
            // Closing the window or Esc ends the game; every preference write is already durable.
            if (event.type == SDL_QUIT) running = false;
            if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat)
                running = false;
            if (event.type == SDL_WINDOWEVENT) {
                const bool was = paused;
                paused = PausesTheGame(event.window, paused);
                // Sound pauses with the game: nothing plays from a window in the background.
                if (paused != was) Audio::Output().SetPaused(paused);
                // An uncovered window shows the last picture again: an unchanging one is not redrawn.
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED) display->Present();
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) display->Resized();
            }
            display->WakeUp();
            if (pointer) pointer->HandleEvent(event);
            have = SDL_PollEvent(&event) != 0;
        }
        if (!running) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>((now - last) / frequency);
        last = now;
        if (paused) continue;  // the time spent away is not played
        if (options.beforeFrame && !options.beforeFrame()) break;
        if (dt > kMaxFrameSeconds) dt = kMaxFrameSeconds;
        // High-DPI: the game draws and lays out in the window's real pixels.
        ScreenSize& screen = app.context().screen;
        display->OutputSize(screen.width, screen.height);
        app.Tick(dt);
        if (options.afterFrame) options.afterFrame(display->presented());
        // A presented frame waited for the display already (with vsync); otherwise the rest of the frame
        // is slept, waking at once for input or a quit. A frame that asked for another scene is followed at
        // once: building that scene takes a frame's time of its own (the game's start goes through one).
        if ((!vsync || !display->presented()) && !SceneManager::HasPendingLoad()) {
            const double spent = (SDL_GetPerformanceCounter() - now) / frequency;
            const int restMs = static_cast<int>((kFrameSeconds - spent) * 1000.0);
            if (restMs > 0) SDL_WaitEventTimeout(nullptr, restMs);
        }
    }
    // The backend's renderer belongs to the window: it goes first.
    app.SetRenderBackend(nullptr);
    if (pointer) app.SetInputSource(nullptr);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace rw

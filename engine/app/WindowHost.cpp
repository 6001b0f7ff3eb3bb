#include "engine/app/WindowHost.h"

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Screen.h"
#include "engine/input/sdl/SdlInputSource.h"

namespace rw {

int RunInWindow(Application& app, const WindowOptions& options) {
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER")) {
        std::fprintf(stderr, "rollway: no display to open a window on (set DISPLAY or WAYLAND_DISPLAY)\n");
        return 1;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "rollway: no display to open a window on (%s)\n", SDL_GetError());
        return 1;
    }
    // Without a display SDL may fall back to a driver that shows nothing; treat that as no display.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if (name == "offscreen" || name == "dummy" || name == "evdev" || name == "KMSDRM") {
        if (!SDL_getenv("SDL_VIDEODRIVER")) {
            std::fprintf(stderr,
                         "rollway: no display to open a window on (set DISPLAY or WAYLAND_DISPLAY)\n");
            SDL_Quit();
            return 1;
        }
    }
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "rollway: cannot open a window (%s)\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);

    auto input = std::make_unique<SdlInputSource>();
    SdlInputSource* pointer = input.get();
    app.SetInputSource(std::move(input));

    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    bool running = true;
    while (running) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) running = false;
            pointer->HandleEvent(event);
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        // Clamp so a stall (window dragged, debugger) does not become one giant step.
        float dt = static_cast<float>((now - last) / frequency);
        last = now;
        if (dt > 0.1f) dt = 0.1f;
        if (renderer) SDL_GetRendererOutputSize(renderer, &Screen::width, &Screen::height);
        app.Tick(dt);
        if (renderer) {
            SDL_SetRenderDrawColor(renderer, 0x2B, 0x2D, 0x42, 0xFF);
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
        } else {
            SDL_Delay(16);
        }
    }
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace rw

/*
 * Draws each scene into _next, compares it with _frame, and passes it to the window only when it
 * differs or the window no longer holds it. The constructor settles on one of two paths for the
 * object's life: the window's surface, filled by ShowOnSurface, or a renderer, where Draw uploads
 * a texture and Present copies it out. On the surface path _filled records which surface holds the
 * frame, and Draw, Present and ReadShown all check it against the window's current one.
 */
#include "engine/render/sdl/SdlWindowBackend.h"

#include <SDL.h>

#include <cstring>
#include <utility>

namespace rw {

SdlWindowBackend::SdlWindowBackend(SDL_Window* window, Output output) : _window(window) {
    if (output == Output::SURFACE) {
        // The window system's own pixel buffer, never a GPU texture standing in for it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // SDL reads the hint when it creates the window's framebuffer, so the hint has to be set
        // before this call.
        _surfaceOutput = SDL_GetWindowSurface(window) != nullptr;
        if (_surfaceOutput) return;
    }
    OpenRenderer();
}

// Tries an accelerated renderer first, then a software one. When both fail, _renderer stays null
// and ok() reports it. The scale hint applies to textures created afterwards, so it is set here,
// before Draw makes one.
bool SdlWindowBackend::OpenRenderer() {
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_renderer) return false;
    SDL_RendererInfo info;
    // The renderer's own flags decide, since asking for vsync does not guarantee it.
    if (SDL_GetRendererInfo(_renderer, &info) == 0) _vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    // Frames are copied pixel for pixel; no filtering is wanted.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    return true;
}

SdlWindowBackend::~SdlWindowBackend() {
    // The texture goes first because destroying a renderer also frees its textures.
    if (_texture) SDL_DestroyTexture(_texture);
    if (_renderer) SDL_DestroyRenderer(_renderer);
}

void SdlWindowBackend::OutputSize(int& width, int& height) const {
    if (_surfaceOutput) {
        // The surface has the window's size in pixels; SDL makes a new one after a resize. Without one the
        // last size stays.
        if (SDL_Surface* surface = SDL_GetWindowSurface(_window)) {
            width = surface->w;
            height = surface->h;
        }
        return;
    }
    if (!_renderer || SDL_GetRendererOutputSize(_renderer, &width, &height) != 0) width = height = 0;
}

void SdlWindowBackend::Draw(Scene& scene) {
    _presented = false;
    if (!ok()) return;
    // _idleFrames advances only while idle: counting from 0, calls 1 to 3 return here and call 4
    // draws. Skipped calls leave _unchangedFrames alone, so idling lasts until a drawn frame
    // differs or WakeUp resets it.
    if (_unchangedFrames >= IDLE_AFTER_FRAMES && ++_idleFrames % IDLE_DRAW_INTERVAL != 0) return;
    _frameRenderer.Render(scene, _next);
    const bool shown = _surfaceOutput ? _filled == SDL_GetWindowSurface(_window) : _texture != nullptr;
    // The sizes are compared too, because a 2 x 3 and a 3 x 2 picture can hold the same run of
    // pixels.
    if (shown && _next.width == _frame.width && _next.height == _frame.height &&
        _next.pixels == _frame.pixels) {
        ++_unchangedFrames;
        return;
    }
    // Swapping avoids copying the pixels and leaves the old buffer for the next frame to be drawn
    // into.
    std::swap(_frame, _next);
    _unchangedFrames = 0;
    if (_surfaceOutput) {
        ShowOnSurface();
        return;
    }
    // A texture's size is fixed when it is made, so a new frame size needs a new texture. If
    // creation failed last time, it is tried again here.
    if (!_texture || _textureWidth != _frame.width || _textureHeight != _frame.height) {
        if (_texture) SDL_DestroyTexture(_texture);
        _texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     _frame.width, _frame.height);
        _textureWidth = _frame.width;
        _textureHeight = _frame.height;
    }
    if (_texture) SDL_UpdateTexture(_texture, nullptr, _frame.pixels.data(), _frame.width * 4);
    Present();
    _presented = true;
}

// Copies the frame into the window's surface (converting when the window's pixels are laid out another
// way) and shows it. A frame of another size than the surface (the window was resized during the frame)
// waits for the next one.
void SdlWindowBackend::ShowOnSurface() {
    // Cleared first, so that each early return leaves it null and the next Draw hands its frame
    // over even if the picture is the same.
    _filled = nullptr;
    SDL_Surface* surface = SDL_GetWindowSurface(_window);
    if (!surface || surface->w != _frame.width || surface->h != _frame.height) return;
    const int rowBytes = _frame.width * 4;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    // Both formats use 32 bits with red, green and blue in the same positions, so rows can be
    // copied as they are. They go one at a time because the surface's pitch may be larger than
    // rowBytes.
    if (surface->format->format == SDL_PIXELFORMAT_ARGB8888 ||
        surface->format->format == SDL_PIXELFORMAT_RGB888) {
        auto* out = static_cast<unsigned char*>(surface->pixels);
        for (int y = 0; y < _frame.height; ++y)
            std::memcpy(out + static_cast<size_t>(y) * surface->pitch,
                        &_frame.pixels[static_cast<size_t>(y) * _frame.width], rowBytes);
    } else {
        SDL_ConvertPixels(_frame.width, _frame.height, SDL_PIXELFORMAT_ARGB8888, _frame.pixels.data(),
                          rowBytes, surface->format->format, surface->pixels, surface->pitch);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (SDL_UpdateWindowSurface(_window) != 0) return;
    _filled = surface;
    _presented = true;
}

Bitmap SdlWindowBackend::ReadShown() const {
    Bitmap shown;
    if (_surfaceOutput) {
        SDL_Surface* surface = SDL_GetWindowSurface(_window);
        // A surface SDL has made since the last fill does not hold the frame, so the result stays
        // empty.
        if (!surface || surface != _filled) return shown;
        shown = Bitmap(surface->w, surface->h);
        if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
        SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                          SDL_PIXELFORMAT_ARGB8888, shown.pixels.data(), shown.width * 4);
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        return shown;
    }
    if (!_texture) return shown;
    shown = Bitmap(_textureWidth, _textureHeight);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shown.pixels.data(),
                             shown.width * 4) != 0)
        shown = Bitmap();
    return shown;
}

void SdlWindowBackend::Present() {
    if (_surfaceOutput) {
        // The pixels are still in the surface, so showing them again needs no copy. A replaced
        // surface is left for the next Draw to fill.
        if (_filled && _filled == SDL_GetWindowSurface(_window)) SDL_UpdateWindowSurface(_window);
        return;
    }
    if (!_renderer) return;
    // After a present the back buffer's contents cannot be relied on, so the whole picture is
    // built again: black first, then the texture stretched over the full output.
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    if (_texture) SDL_RenderCopy(_renderer, _texture, nullptr, nullptr);
    SDL_RenderPresent(_renderer);
}

}  // namespace rw

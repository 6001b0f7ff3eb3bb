#include "engine/render/sdl/SdlWindowBackend.h"

#include <SDL.h>

#include <utility>

namespace rw {

SdlWindowBackend::SdlWindowBackend(SDL_Window* window) {
    _renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!_renderer) _renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!_renderer) return;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(_renderer, &info) == 0) _vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    // Frames are copied pixel for pixel; no filtering is wanted.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
}

SdlWindowBackend::~SdlWindowBackend() {
    if (_texture) SDL_DestroyTexture(_texture);
    if (_renderer) SDL_DestroyRenderer(_renderer);
}

void SdlWindowBackend::OutputSize(int& width, int& height) const {
    if (!_renderer || SDL_GetRendererOutputSize(_renderer, &width, &height) != 0) width = height = 0;
}

void SdlWindowBackend::Draw(Scene& scene) {
    _presented = false;
    if (!_renderer) return;
    if (_unchangedFrames >= IDLE_AFTER_FRAMES && ++_idleFrames % IDLE_DRAW_INTERVAL != 0) return;
    _frameRenderer.Render(scene, _next);
    if (_texture && _next.width == _frame.width && _next.height == _frame.height &&
        _next.pixels == _frame.pixels) {
        ++_unchangedFrames;
        return;
    }
    std::swap(_frame, _next);
    _unchangedFrames = 0;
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

void SdlWindowBackend::Present() {
    if (!_renderer) return;
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    if (_texture) SDL_RenderCopy(_renderer, _texture, nullptr, nullptr);
    SDL_RenderPresent(_renderer);
}

}  // namespace rw

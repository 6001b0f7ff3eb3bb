#pragma once

#include "engine/render/Bitmap.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace rw {

// Shows frames in an SDL window: each frame is drawn by the FrameRenderer at the window's drawable size
// (its real pixels on a high-DPI screen) and handed to an SDL renderer, accelerated when the system has
// one, software otherwise, synchronised to the display when it can be.
class SdlWindowBackend final : public RenderBackend {
  public:
    explicit SdlWindowBackend(SDL_Window* window);
    ~SdlWindowBackend() override;
    SdlWindowBackend(const SdlWindowBackend&) = delete;
    SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;

    // False when no renderer could be made for the window.
    bool ok() const { return _renderer != nullptr; }
    // Whether presenting waits for the display; without it the host paces frames itself.
    bool vsync() const { return _vsync; }
    // The window's size in drawable pixels.
    void OutputSize(int& width, int& height) const;

    void Draw(Scene& scene) override;
    // Shows the last frame again (the window was uncovered while the game is paused).
    void Present();

  private:
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _texture = nullptr;
    int _textureWidth = 0;
    int _textureHeight = 0;
    bool _vsync = false;
    FrameRenderer _frameRenderer;
    Bitmap _frame;
};

}  // namespace rw

#pragma once

#include "engine/render/Bitmap.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace rw {

// Shows frames in an SDL window: each frame is drawn by the FrameRenderer at the window's drawable size
// (its real pixels on a high-DPI screen) and handed over either straight to the window's own pixel
// surface (no GPU driver is loaded, which keeps start-up short and memory small: the picture is drawn on
// the CPU anyway) or to an SDL renderer, accelerated when the system has one, software otherwise,
// synchronised to the display when it can be. A frame that comes out the same as the one on screen is not
// handed over again; once frames have stayed the same for a while, only every few frames are drawn, until
// one differs or the host wakes the backend (input, a window change).
class SdlWindowBackend final : public RenderBackend {
  public:
    static constexpr int IDLE_AFTER_FRAMES = 30;  // the same picture this many times in a row: idle
    static constexpr int IDLE_DRAW_INTERVAL = 4;  // while idle, one frame in this many is drawn
    enum class Output {
        RENDERER,  // through an SDL renderer and a streaming texture
        SURFACE,   // into the window's surface; a renderer when the window has none
    };
    explicit SdlWindowBackend(SDL_Window* window, Output output = Output::RENDERER);
    ~SdlWindowBackend() override;
    SdlWindowBackend(const SdlWindowBackend&) = delete;
    SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;

    // False when the window can show nothing: no surface and no renderer.
    bool ok() const { return _surfaceOutput || _renderer != nullptr; }
    // Whether frames go into the window's surface.
    bool drawsOnSurface() const { return _surfaceOutput; }
    // Whether presenting waits for the display; without it the host paces frames itself.
    bool vsync() const { return _vsync; }
    // The window's size in drawable pixels.
    void OutputSize(int& width, int& height) const;

    void Draw(Scene& scene) override;
    // Shows the last frame again (the window was uncovered).
    void Present();
    // Back to drawing every frame: something may change the picture now.
    void WakeUp() { _unchangedFrames = 0; }
    // The window's size changed: its new pixels hold nothing yet, so the next frame is handed over even
    // when it is the same picture.
    void Resized() { _filled = nullptr; }
    // Whether the last Draw put a new picture on screen (and so waited for the display, with vsync).
    bool presented() const { return _presented; }
    // The pixels the window shows now, read back from it (empty before the first frame is shown).
    Bitmap ReadShown() const;

  private:
    bool OpenRenderer();
    void ShowOnSurface();

    SDL_Window* _window = nullptr;
    bool _surfaceOutput = false;
    SDL_Surface* _filled = nullptr;  // the surface that holds the frame on screen, if any
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _texture = nullptr;
    int _textureWidth = 0;
    int _textureHeight = 0;
    bool _vsync = false;
    bool _presented = false;
    int _unchangedFrames = 0;
    int _idleFrames = 0;
    FrameRenderer _frameRenderer;
    Bitmap _frame;  // the picture on screen
    Bitmap _next;   // the one being drawn
};

}  // namespace rw

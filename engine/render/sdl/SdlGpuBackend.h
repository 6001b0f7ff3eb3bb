#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/sdl/SdlPictureAtlas.h"

namespace rw {

class DrawList;
class Texture;
struct DrawItem;

// Shows frames in an SDL window through the GPU: the frame's draw lists are handed to SDL's accelerated
// renderer as triangles (SDL_RenderGeometry), the pictures of balls and the lines of text as textures
// uploaded once and reused while they are drawn. The CPU only builds the lists; it fills no pixel. Edges
// are smoothed by the GPU's multisampling when the context has it. Small pictures share one atlas texture.
// Colours blend premultiplied, as the CPU rasterizer blends them, so both paths show the same frame up to
// edge smoothing and filtering.
class SdlGpuBackend final : public RenderBackend {
  public:
    // Makes an accelerated renderer for the window; ok() is false when the system has none.
    explicit SdlGpuBackend(SDL_Window* window);
    ~SdlGpuBackend() override;
    SdlGpuBackend(const SdlGpuBackend&) = delete;
    SdlGpuBackend& operator=(const SdlGpuBackend&) = delete;

    bool ok() const { return _renderer != nullptr; }
    bool vsync() const { return _vsync; }
    // The window's size in drawable pixels.
    void OutputSize(int& width, int& height) const;

    void Draw(Scene& scene) override;

    // Textures kept on the GPU (one per picture level in use).
    size_t textureCount() const { return _textures.size(); }

  private:
    struct GpuTexture {
        SDL_Texture* texture = nullptr;
        long lastUsed = 0;
        std::weak_ptr<const Texture> keptFor;  // asked to be kept ready: kept while this lives
    };

    // Where an item's pixels come from: a texture (none: a plain colour), and for a picture copied at its
    // size the corners of its place in that texture.
    struct Source {
        SDL_Texture* texture = nullptr;
        SDL_FPoint uv0{0, 0};
        SDL_FPoint uv1{1, 1};
        bool skip = false;
        bool white = false;  // a plain colour drawn from the atlas's white block
    };

    // Finds or uploads every texture the list's items need, before anything of the frame is queued: an
    // upload into a texture that queued drawing uses makes SDL run its queue there and then.
    void Resolve(const DrawList& list, std::vector<Source>& sources);
    void DrawItems(const DrawList& list, const std::vector<Source>& sources);
    SDL_Texture* TextureFor(const Texture& texture, size_t level);
    // Makes every level of the textures asked to be kept ready, and keeps them.
    void MakeReady();
    static size_t LevelFor(const DrawList& list, const DrawItem& item);
    void Flush();
    void ForgetUnusedTextures();

    SDL_Renderer* _renderer = nullptr;
    bool _vsync = false;
    SDL_BlendMode _premultiplied = SDL_BLENDMODE_BLEND;
    FrameRenderer _frameRenderer;
    std::unique_ptr<SdlPictureAtlas> _atlas;
    // Keyed by texture id and level.
    std::unordered_map<uint64_t, GpuTexture> _textures;
    long _frame = 0;
    // The batch being gathered: consecutive items drawn with the same texture (or none).
    SDL_Texture* _batchTexture = nullptr;
    // Room is made for what an item appends, then written in place; the memory stays from frame to frame
    // and new room is left unfilled (a vector would clear it first).
    template <class T>
    struct Batch {
        std::unique_ptr<T[]> data;
        size_t size = 0;
        size_t capacity = 0;
        // Room for `n` more at the end; returns where it starts.
        T* Extend(size_t n) {
            if (size + n > capacity) {
                const size_t grown = std::max(size + n, capacity * 2);
                std::unique_ptr<T[]> more(new T[grown]);
                if (size > 0) std::copy(data.get(), data.get() + size, more.get());
                data = std::move(more);
                capacity = grown;
            }
            T* at = data.get() + size;
            size += n;
            return at;
        }
        void Push(const T& value) { *Extend(1) = value; }
    };
    Batch<SDL_Vertex> _vertices;
    Batch<int> _indices;
    std::vector<Source> _worldSources, _overlaySources;
};

}  // namespace rw

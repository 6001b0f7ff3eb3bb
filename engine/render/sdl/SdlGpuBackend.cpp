/*
 * Turns a scene's draw lists into batches of triangles for SDL's accelerated renderer. Resolve
 * first picks a texture for the items of both lists and writes one Source per item; DrawItems then
 * walks items and sources by the same index, gathering vertices and indices that Flush sends when
 * the texture changes and at the frame's end. Uploaded textures stay in _textures, stamped with
 * the frame that last asked for them, and a periodic sweep drops stale ones. A null _renderer
 * marks a failed setup, and Draw then does nothing.
 */
#include "engine/render/sdl/SdlGpuBackend.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/core/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/ReadyTextures.h"
#include "engine/render/RepeatCells.h"
#include "engine/render/Texture.h"

namespace rw {

namespace {

// A picture not drawn for this many frames leaves the GPU (the CPU side forgets it sooner or later too).
constexpr long kTextureFrames = 120;
// Levels per texture in the key; a texture never has this many.
constexpr uint64_t kLevelsPerKey = 32;

// Packs id and level into one number: id 3, level 2 gives 3 * 32 + 2 = 98. Capping the level at 31
// keeps it from running into the next id's keys.
uint64_t KeyOf(const Texture& texture, size_t level) {
    return texture.id() * kLevelsPerKey + std::min<uint64_t>(level, kLevelsPerKey - 1);
}

Uint8 Channel(float v) {
    // Adding 0.5 rounds to nearest, as the cast truncates: 0.5 becomes 127.5 + 0.5 = 128.
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Straight RGBA to the premultiplied colour the blend mode expects.
SDL_Color Premultiplied(Vec4 c) {
    // Alpha is clamped before it multiplies the colour, so an alpha above 1 cannot brighten it.
    // For example (1, 0.5, 0, 0.5) becomes (128, 64, 0, 128).
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    return SDL_Color{Channel(c.r * a), Channel(c.g * a), Channel(c.b * a), Channel(a)};
}

}  // namespace

// Each failure on the way leaves _renderer null, which is what ok() reports; the atlas is made
// only once everything else has worked.
SdlGpuBackend::SdlGpuBackend(SDL_Window* window) {
    _renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!_renderer) return;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(_renderer, &info) != 0 || (info.flags & SDL_RENDERER_ACCELERATED) == 0) {
        SDL_DestroyRenderer(_renderer);
        _renderer = nullptr;
        return;
    }
    _vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    // Result = source + destination * (1 - source alpha), for colour and alpha alike. The source
    // factor is one because the colours are already multiplied by their alpha.
    _premultiplied = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // This also tests the custom mode: SDL returns an error when the renderer does not support it,
    // and the backend then gives up.
    if (SDL_SetRenderDrawBlendMode(_renderer, _premultiplied) != 0) {
        SDL_DestroyRenderer(_renderer);
        _renderer = nullptr;
        return;
    }
    _atlas = std::make_unique<SdlPictureAtlas>(_renderer, _premultiplied);
}

SdlGpuBackend::~SdlGpuBackend() {
    _atlas.reset();  // its texture belongs to the renderer
    // Textures belong to the renderer that made them, so they go before it does.
    for (auto& [key, gpu] : _textures)
        SDL_DestroyTexture(gpu.texture);
    if (_renderer) SDL_DestroyRenderer(_renderer);
}

void SdlGpuBackend::OutputSize(int& width, int& height) const {
    if (!_renderer || SDL_GetRendererOutputSize(_renderer, &width, &height) != 0) width = height = 0;
}

void SdlGpuBackend::Draw(Scene& scene) {
    if (!_renderer) return;
    ++_frame;
    // Uploads come first: this call and both Resolve calls run before any triangle of the frame is
    // submitted.
    MakeReady();
    _frameRenderer.BuildLists(scene, Screen::width, Screen::height);
    Resolve(_frameRenderer.worldList(), _worldSources);
    Resolve(_frameRenderer.overlayList(), _overlaySources);
    const SDL_Color background = Premultiplied(_frameRenderer.background());
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, background.r, background.g, background.b, 255);
    SDL_RenderClear(_renderer);
    SDL_SetRenderDrawBlendMode(_renderer, _premultiplied);
    DrawItems(_frameRenderer.worldList(), _worldSources);
    DrawItems(_frameRenderer.overlayList(), _overlaySources);
    // DrawItems flushes only when the texture changes, so the last batch is still waiting here. A
    // batch may also run on from the world list into the overlay.
    Flush();
    _frameRenderer.FinishFrame();
    SDL_RenderPresent(_renderer);
    // The atlas may change only after the frame's triangles are sent, because the sources hold
    // positions inside it.
    _atlas->EndFrame();
    ForgetUnusedTextures();
}

void SdlGpuBackend::Resolve(const DrawList& list, std::vector<Source>& sources) {
    sources.clear();
    const std::optional<SdlPictureAtlas::Place> white = _atlas->White();
    // A frame copies the same few pictures many times (a thousand balls of five colours): where each was
    // found is remembered for the rest of the list. Nothing moves in the atlas before the frame ends.
    struct Found {
        // The largest id marks an empty slot.
        uint64_t id = UINT64_MAX;
        Source source;
    };
    std::array<Found, 64> recent{};
    for (const DrawItem& item : list.items()) {
        // Every item gets a Source, even a skipped one, because DrawItems pairs the two lists by
        // index.
        Source& source = sources.emplace_back();
        if (!item.texture) {
            source.skip = item.blit || item.triangleCount == 0;
            // Plain colours join the atlas's calls: balls, boards and labels then go out together.
            if (white) {
                source.texture = white->texture;
                // Both corners are the same point, so every vertex of a plain item reads one white
                // spot and the vertex colour comes through unchanged.
                source.uv0 = source.uv1 = white->uv0;
                source.white = true;
            }
            continue;
        }
        // Pictures copied at their size come from the atlas when they fit in it.
        if (item.blit) {
            // Each id has a single slot: ids 5 and 69 both fall on slot 5 and replace each other.
            // A clash costs another lookup, never a wrong picture, since the id is compared.
            Found& found = recent[item.texture->id() % recent.size()];
            if (found.id == item.texture->id()) {
                source = found.source;
                continue;
            }
            if (const auto packed = _atlas->Find(*item.texture)) {
                source.texture = packed->texture;
                source.uv0 = packed->uv0;
                source.uv1 = packed->uv1;
            } else {
                // A picture that the atlas does not hold gets its own texture at level 0, as it is
                // copied at full size. The default corners, 0 to 1, then cover it whole.
                source.texture = TextureFor(*item.texture, 0);
                source.skip = source.texture == nullptr;
            }
            found = Found{item.texture->id(), source};
            continue;
        }
        source.texture = TextureFor(*item.texture, LevelFor(list, item));
        source.skip = source.texture == nullptr;
    }
}

void SdlGpuBackend::DrawItems(const DrawList& list, const std::vector<Source>& sources) {
    const auto& items = list.items();
    Vec4 lastTint(-1.0f);
    SDL_Color tint{};
    for (size_t n = 0; n < items.size(); ++n) {
        const DrawItem& item = items[n];
        const Source& source = sources[n];
        if (source.skip || (!item.blit && item.triangleCount == 0)) continue;
        // Only consecutive items are joined, so the list's drawing order is kept.
        if (source.texture != _batchTexture) {
            Flush();
            _batchTexture = source.texture;
        }
        // Indices count from the start of the batch. With 8 vertices already waiting, a copied
        // picture's two triangles are 8, 9, 10 and 8, 10, 11.
        const int base = static_cast<int>(_vertices.size);
        if (item.blit) {
            const float x0 = static_cast<float>(item.blitX), y0 = static_cast<float>(item.blitY);
            const float x1 = x0 + static_cast<float>(item.texture->width());
            const float y1 = y0 + static_cast<float>(item.texture->height());
            // Pictures are mostly copied untinted: the tint is converted when it differs from the last.
            if (item.tint != lastTint) {
                lastTint = item.tint;
                tint = Premultiplied(item.tint);
            }
            const SDL_FPoint uv0 = source.uv0, uv1 = source.uv1;
            // The pointer holds only until the next Extend of the same batch, which may move the
            // memory.
            SDL_Vertex* v = _vertices.Extend(4);
            v[0] = {{x0, y0}, tint, {uv0.x, uv0.y}};
            v[1] = {{x1, y0}, tint, {uv1.x, uv0.y}};
            v[2] = {{x1, y1}, tint, {uv1.x, uv1.y}};
            v[3] = {{x0, y1}, tint, {uv0.x, uv1.y}};
            int* index = _indices.Extend(6);
            for (int i : {0, 1, 2, 0, 2, 3})
                *index++ = base + i;
            continue;
        }
        const std::span<const DrawVertex> vertices = list.VerticesOf(item);
        const std::span<const DrawTriangle> triangles = list.TrianglesOf(item);
        if (item.texture && item.texture->wrap()) {
            // The GPU only clamps: a repeating texture is drawn in pieces, one repeat each.
            for (const DrawTriangle& triangle : triangles) {
                const auto& corner = triangle.index;
                for (const auto& piece :
                     SplitIntoRepeats(vertices[corner[0]], vertices[corner[1]], vertices[corner[2]])) {
                    const int first = static_cast<int>(_vertices.size);
                    for (const DrawVertex& v : piece)
                        _vertices.Push(
                            {{v.position.x, v.position.y}, Premultiplied(v.color), {v.uv.x, v.uv.y}});
                    // The piece is cut into a fan around its first corner: four corners give (0,
                    // 1, 2) and (0, 2, 3). Writing i + 1 < size, not i < size - 1, keeps an empty
                    // piece from wrapping around.
                    for (size_t i = 1; i + 1 < piece.size(); ++i) {
                        int* index = _indices.Extend(3);
                        index[0] = first;
                        index[1] = first + static_cast<int>(i);
                        index[2] = first + static_cast<int>(i) + 1;
                    }
                }
            }
            continue;
        }
        // An item's triangles name a run of corners appended together: copy the run, shift the indices.
        uint32_t first = UINT32_MAX, last = 0;
        // Finds the lowest and highest corner used. At least one triangle is needed for the range
        // to mean anything, which the check at the top of the loop ensures.
        for (const DrawTriangle& triangle : triangles) {
            for (uint32_t corner : triangle.index) {
                first = std::min(first, corner);
                last = std::max(last, corner);
            }
        }
        // Neighbouring corners mostly share their colour: it is converted once for a run of them.
        Vec4 lastColor(-1.0f);
        SDL_Color converted{};
        SDL_Vertex* out = _vertices.Extend(last - first + 1);
        for (uint32_t i = first; i <= last; ++i) {
            const DrawVertex& v = vertices[i];
            // A plain item's own coordinates are ignored, as they would point at other pictures in
            // the atlas.
            const SDL_FPoint uv = source.white ? source.uv0 : SDL_FPoint{v.uv.x, v.uv.y};
            if (v.color != lastColor) {
                lastColor = v.color;
                converted = Premultiplied(v.color);
            }
            *out++ = {{v.position.x, v.position.y}, converted, uv};
        }
        int* index = _indices.Extend(3 * size_t{item.triangleCount});
        // Moves list positions to batch positions: corners 40 to 43 with base 12 give a shift of
        // -28, so 40 becomes 12. The shift is signed because it is often negative.
        const int shift = base - static_cast<int>(first);
        for (const DrawTriangle& triangle : triangles) {
            for (uint32_t corner : triangle.index)
                *index++ = shift + static_cast<int>(corner);
        }
    }
}

void SdlGpuBackend::Flush() {
    if (_indices.size > 0) {
        SDL_RenderGeometry(_renderer, _batchTexture, _vertices.data.get(), static_cast<int>(_vertices.size),
                           _indices.data.get(), static_cast<int>(_indices.size));
    }
    // Only the sizes are reset, so the memory serves the next batch.
    _vertices.size = 0;
    _indices.size = 0;
}

// The level the CPU rasterizer would read for the item: halve while more than 1.75 texels fall on a pixel,
// measured on the item's largest triangle.
size_t SdlGpuBackend::LevelFor(const DrawList& list, const DrawItem& item) {
    const Texture& texture = *item.texture;
    const size_t levels = texture.levelCount();
    if (levels <= 1 || item.triangleCount == 0) return 0;
    const std::span<const DrawVertex> vertices = list.VerticesOf(item);
    float bestArea = 0.0f;
    float rho = 0.0f;
    const Vec2 texels(static_cast<float>(texture.width()), static_cast<float>(texture.height()));
    for (const DrawTriangle& triangle : list.TrianglesOf(item)) {
        const DrawVertex& a = vertices[triangle.index[0]];
        const DrawVertex& b = vertices[triangle.index[1]];
        const DrawVertex& c = vertices[triangle.index[2]];
        const Vec2 e1 = b.position - a.position, e2 = c.position - a.position;
        // Twice the triangle's signed area in pixels; the sign depends on the winding, so sizes
        // are compared by absolute value.
        const float det = e1.x * e2.y - e2.x * e1.y;
        // As bestArea starts at zero, this also drops flat triangles, which would divide by zero
        // below. If all are flat, rho stays 0 and level 0 is used.
        if (std::abs(det) <= bestArea) continue;
        bestArea = std::abs(det);
        const Vec2 f1 = (b.uv - a.uv) * texels, f2 = (c.uv - a.uv) * texels;
        // Solves for how many texels pass per pixel step in x and in y, from the two edges and
        // their texel differences. The longer of the two decides, so the more squeezed direction
        // sets the level.
        const Vec2 dx = (f1 * e2.y - f2 * e1.y) / det;
        const Vec2 dy = (f2 * e1.x - f1 * e2.x) / det;
        rho = std::max(glm::length(dx), glm::length(dy));
    }
    size_t level = 0;
    // With 256 texels over 64 pixels rho is 4: it halves to 2, then to 1, and stops at level 2 if
    // the chain is that long.
    while (rho >= 1.75f && level + 1 < levels) {
        rho *= 0.5f;
        ++level;
    }
    return level;
}

SDL_Texture* SdlGpuBackend::TextureFor(const Texture& texture, size_t level) {
    const uint64_t key = KeyOf(texture, level);
    auto it = _textures.find(key);
    if (it == _textures.end()) {
        // Level 0 is read through base(), because levels() would make the smaller copies too.
        const Bitmap& pixels = level == 0 ? texture.base() : texture.levels()[level];
        SDL_Texture* made = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                              pixels.width, pixels.height);
        // A failure is not stored, so a later call tries again.
        if (!made) return nullptr;
        SDL_UpdateTexture(made, nullptr, pixels.pixels.data(), pixels.width * 4);
        // SDL blends textured triangles with the texture's own mode, not the renderer's, so it
        // must be set on each one.
        SDL_SetTextureBlendMode(made, _premultiplied);
        SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
        it = _textures.emplace(key, GpuTexture{made, _frame, {}}).first;
    }
    it->second.lastUsed = _frame;
    return it->second.texture;
}

void SdlGpuBackend::MakeReady() {
    for (const std::weak_ptr<const Texture>& asked : TakeTexturesToKeepReady()) {
        const std::shared_ptr<const Texture> texture = asked.lock();
        if (!texture) continue;
        for (size_t level = 0; level < std::min<size_t>(texture->levelCount(), kLevelsPerKey); ++level) {
            // The entry is looked up only after TextureFor succeeds, since [] would otherwise
            // insert an empty one. keptFor is a weak pointer, so it does not prolong the picture's
            // life.
            if (TextureFor(*texture, level)) _textures[KeyOf(*texture, level)].keptFor = texture;
        }
    }
}

void SdlGpuBackend::ForgetUnusedTextures() {
    // Sweeping every 30th frame delays removal a little: a texture last used in frame 10 is over
    // the limit from frame 131 and goes at frame 150.
    if (_frame % 30 != 0) return;
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A texture never asked to be kept ready has an empty keptFor, which counts as expired, so
        // its age alone decides.
        if (_frame - it->second.lastUsed > kTextureFrames && it->second.keptFor.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace rw

/*
 * Hands out places in one shared texture by picture id, tracking them apart from the pixels. Find
 * returns a known place at once; otherwise it takes room on the current shelf or, through
 * TakeStale, from an unused picture, and Upload writes the pixels there. Both Find and White go
 * through Ready, which makes the texture. EndFrame advances the count that staleness is measured
 * by; once it has emptied a full atlas, places handed out earlier must not be used.
 */
#include "engine/render/sdl/SdlPictureAtlas.h"

#include <algorithm>
#include <vector>

#include "engine/render/Texture.h"

namespace rw {

namespace {
constexpr int kGap = 1;    // pixels between pictures, so that filtering never reads a neighbour
constexpr int kWhite = 4;  // side of the white block in the top-left corner
}  // namespace

SdlPictureAtlas::SdlPictureAtlas(SDL_Renderer* renderer, SDL_BlendMode blend, int size)
    : _renderer(renderer), _blend(blend), _size(size) {
    // The member defaults would start the first shelf on top of the white block; this moves it to
    // x = 5, past the block and its gap.
    Empty();
}

SdlPictureAtlas::~SdlPictureAtlas() {
    if (_texture) SDL_DestroyTexture(_texture);
}

SdlPictureAtlas::Place SdlPictureAtlas::PlaceOf(const SDL_Rect& r) const {
    const float s = static_cast<float>(_size);
    return Place{_texture,
                 {static_cast<float>(r.x) / s, static_cast<float>(r.y) / s},
                 {static_cast<float>(r.x + r.w) / s, static_cast<float>(r.y + r.h) / s}};
}

// The texture, made with its white block on first use.
bool SdlPictureAtlas::Ready() {
    if (_texture) return true;
    // A failure is remembered, so later calls do not try to make the texture again.
    if (_unusable) return false;
    _texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, _size, _size);
    const std::vector<uint32_t> white(kWhite * kWhite, 0xFFFFFFFFu);
    const SDL_Rect corner{0, 0, kWhite, kWhite};
    if (!_texture || SDL_UpdateTexture(_texture, &corner, white.data(), kWhite * 4) != 0) {
        if (_texture) SDL_DestroyTexture(_texture);
        _texture = nullptr;
        _unusable = true;
        return false;
    }
    SDL_SetTextureBlendMode(_texture, _blend);
    SDL_SetTextureScaleMode(_texture, SDL_ScaleModeLinear);
    return true;
}

std::optional<SdlPictureAtlas::Place> SdlPictureAtlas::White() {
    if (!Ready()) return std::nullopt;
    // At size 2048 this is 2 / 2048, the corner shared by the block's four inner texels, so linear
    // filtering mixes only white.
    const float middle = 0.5f * static_cast<float>(kWhite) / static_cast<float>(_size);
    return Place{_texture, {middle, middle}, {middle, middle}};
}

std::optional<SdlPictureAtlas::Place> SdlPictureAtlas::Find(const Texture& picture) {
    if (auto it = _places.find(picture.id()); it != _places.end()) {
        it->second.lastUsed = _frame;
        return PlaceOf(it->second.picture);
    }
    const int w = picture.width(), h = picture.height();
    // Ready comes last, so a picture refused for its size does not cause the texture to be made.
    if (_full || w > MAX_WIDTH || h > MAX_HEIGHT || w <= 0 || h <= 0 || !Ready()) return std::nullopt;
    // At size 2048 a picture 512 wide does not fit at x = 1600 (2112 > 2048), so a new shelf
    // starts below the tallest picture of this one.
    if (_shelfX + w > _size) {
        _shelfX = 0;
        _shelfY += _shelfHeight + kGap;
        _shelfHeight = 0;
    }
    const bool onShelf = _shelfY + h <= _size;
    std::optional<Slot> slot = onShelf ? Slot{{_shelfX, _shelfY, w, h}, w, h, _frame} : TakeStale(w, h);
    if (!slot) {
        _full = true;
        return std::nullopt;
    }
    if (!Upload(*slot, picture)) return std::nullopt;
    if (onShelf) {
        _shelfX += w + kGap;
        _shelfHeight = std::max(_shelfHeight, h);
    }
    _places.emplace(picture.id(), *slot);
    return PlaceOf(slot->picture);
}

std::optional<SdlPictureAtlas::Slot> SdlPictureAtlas::TakeStale(int w, int h) {
    auto best = _places.end();
    for (auto it = _places.begin(); it != _places.end(); ++it) {
        const Slot& s = it->second;
        // A place last used in frame 10 is kept through frame 40 and can go from frame 41, so
        // places handed out this frame are not overwritten.
        if (s.lastUsed + STALE_FRAMES >= _frame || s.width < w || s.height < h) continue;
        if (best == _places.end() || s.width * s.height < best->second.width * best->second.height) best = it;
    }
    if (best == _places.end()) return std::nullopt;
    Slot slot = best->second;
    _places.erase(best);
    // The slot's width and height stay those of the whole place, so a later, larger picture can
    // still use all of it.
    slot.picture.w = w;
    slot.picture.h = h;
    slot.lastUsed = _frame;
    return slot;
}

// The picture into its place; the rest of a larger place is cleared, so that filtering at the picture's
// edges reads nothing of the picture that was there before.
bool SdlPictureAtlas::Upload(const Slot& slot, const Texture& picture) {
    const Bitmap& pixels = picture.base();
    if (slot.width == slot.picture.w && slot.height == slot.picture.h) {
        return SDL_UpdateTexture(_texture, &slot.picture, pixels.pixels.data(), pixels.width * 4) == 0;
    }
    std::vector<uint32_t> padded(static_cast<size_t>(slot.width) * slot.height, 0u);
    for (int y = 0; y < pixels.height; ++y)
        std::copy_n(&pixels.pixels[static_cast<size_t>(y) * pixels.width], pixels.width,
                    &padded[static_cast<size_t>(y) * slot.width]);
    const SDL_Rect whole{slot.picture.x, slot.picture.y, slot.width, slot.height};
    return SDL_UpdateTexture(_texture, &whole, padded.data(), slot.width * 4) == 0;
}

// No pictures; the first shelf begins beside the white block.
void SdlPictureAtlas::Empty() {
    // The texture stays, white block included; old pixels remain until new uploads cover them.
    _places.clear();
    _shelfX = kWhite + kGap;
    _shelfY = 0;
    _shelfHeight = kWhite;
    _full = false;
}

void SdlPictureAtlas::EndFrame() {
    ++_frame;
    if (!_full) return;
    Empty();
    ++_emptied;
}

}  // namespace rw

#include "engine/render/sdl/SdlPictureAtlas.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace rw {

namespace {
constexpr int kGap = 1;  // pixels between pictures, so that filtering never reads a neighbour
}

SdlPictureAtlas::SdlPictureAtlas(SDL_Renderer* renderer, SDL_BlendMode blend, int size)
    : _renderer(renderer), _blend(blend), _size(size) {}

SdlPictureAtlas::~SdlPictureAtlas() {
    if (_texture) SDL_DestroyTexture(_texture);
}

SdlPictureAtlas::Place SdlPictureAtlas::PlaceOf(const SDL_Rect& r) const {
    const float s = static_cast<float>(_size);
    return Place{_texture,
                 {static_cast<float>(r.x) / s, static_cast<float>(r.y) / s},
                 {static_cast<float>(r.x + r.w) / s, static_cast<float>(r.y + r.h) / s}};
}

std::optional<SdlPictureAtlas::Place> SdlPictureAtlas::Find(const Texture& picture) {
    if (auto it = _places.find(picture.id()); it != _places.end()) return PlaceOf(it->second);
    const int w = picture.width(), h = picture.height();
    if (_unusable || _full || w > MAX_SIDE || h > MAX_SIDE || w <= 0 || h <= 0) return std::nullopt;
    if (!_texture) {
        _texture =
            SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, _size, _size);
        if (!_texture) {
            _unusable = true;
            return std::nullopt;
        }
        SDL_SetTextureBlendMode(_texture, _blend);
        SDL_SetTextureScaleMode(_texture, SDL_ScaleModeLinear);
    }
    if (_shelfX + w > _size) {
        _shelfX = 0;
        _shelfY += _shelfHeight + kGap;
        _shelfHeight = 0;
    }
    if (_shelfY + h > _size) {
        _full = true;
        return std::nullopt;
    }
    const SDL_Rect r{_shelfX, _shelfY, w, h};
    const Bitmap& pixels = picture.levels().front();
    if (SDL_UpdateTexture(_texture, &r, pixels.pixels.data(), pixels.width * 4) != 0) return std::nullopt;
    _shelfX += w + kGap;
    _shelfHeight = std::max(_shelfHeight, h);
    _places.emplace(picture.id(), r);
    return PlaceOf(r);
}

void SdlPictureAtlas::EndFrame() {
    if (!_full) return;
    _places.clear();
    _shelfX = _shelfY = _shelfHeight = 0;
    _full = false;
}

}  // namespace rw

#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>

#include <SDL.h>

namespace rw {

class Texture;

// Small pictures (balls, screw heads, lines of text) packed side by side into one GPU texture, so that a
// thousand balls of five colours are drawn in one call instead of one call at each change of colour.
// Pictures are placed on shelves, left to right and top to bottom, a pixel apart. Once the shelves are
// used up, a new picture takes the place of one not drawn for a while that is at least as large (a
// counter's old values make way for its new ones); with no such place the atlas takes no more this frame
// and is emptied at the end of it, to be refilled with what is drawn next. A block of white in its corner
// lets shapes without a picture join the same calls: white times a colour is that colour.
class SdlPictureAtlas {
  public:
    struct Place {
        SDL_Texture* texture = nullptr;
        SDL_FPoint uv0{0, 0};  // the picture's top-left and bottom-right corners in the atlas, 0..1
        SDL_FPoint uv1{1, 1};
    };

    // Larger pictures keep textures of their own.
    static constexpr int MAX_WIDTH = 512;
    static constexpr int MAX_HEIGHT = 128;

    SdlPictureAtlas(SDL_Renderer* renderer, SDL_BlendMode blend, int size = 2048);
    ~SdlPictureAtlas();
    SdlPictureAtlas(const SdlPictureAtlas&) = delete;
    SdlPictureAtlas& operator=(const SdlPictureAtlas&) = delete;

    // Where the picture's full-size level lies in the atlas, uploaded on first use; none when it is too
    // large, the atlas is full for this frame, or the GPU has no texture for it.
    std::optional<Place> Find(const Texture& picture);
    // The middle of the white block (uv0 == uv1), where every filtered read gives exact white; none when
    // the GPU has no texture for the atlas.
    std::optional<Place> White();
    void EndFrame();
    size_t size() const { return _places.size(); }
    // How many times it was emptied because it was full, to measure and to test by.
    long emptied() const { return _emptied; }

    // A place not drawn from for this many frames may be given to a new picture.
    static constexpr long STALE_FRAMES = 30;

  private:
    // Where a picture lies, in a place that may be larger, left over from an earlier picture.
    struct Slot {
        SDL_Rect picture;
        int width = 0, height = 0;  // of the place
        long lastUsed = 0;
    };

    bool Ready();
    Place PlaceOf(const SDL_Rect& r) const;
    void Empty();
    // The smallest place not drawn from lately that holds w x h, taken from its picture; none if none.
    std::optional<Slot> TakeStale(int w, int h);
    bool Upload(const Slot& slot, const Texture& picture);

    SDL_Renderer* _renderer;
    SDL_BlendMode _blend;
    int _size;
    SDL_Texture* _texture = nullptr;
    bool _unusable = false;
    std::unordered_map<uint64_t, Slot> _places;  // by texture id
    int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
    bool _full = false;
    long _frame = 0;
    long _emptied = 0;
};

}  // namespace rw

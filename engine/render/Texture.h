#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"

namespace rw {

// An image to draw with: premultiplied colour and its chain of half-size copies, so that it stays smooth
// when drawn smaller. Textures are immutable once made and shared between materials and sprites.
class Texture {
  public:
    // From straight (not premultiplied) 0xAARRGGBB pixels, row by row from the top.
    static std::shared_ptr<const Texture> FromPixels(int width, int height, const std::vector<uint32_t>& argb,
                                                     bool wrap = false);
    // From a function giving the straight RGBA colour at each pixel centre, in normalised coordinates
    // (0, 0 top-left; 1, 1 bottom-right).
    static std::shared_ptr<const Texture> Generate(int width, int height,
                                                   const std::function<Vec4(Vec2)>& pixel, bool wrap = false);
    // As Generate, but the pixels are worked out when the picture is first drawn or read, so pictures of
    // screens that are not up yet cost nothing at the start.
    static std::shared_ptr<const Texture> GenerateOnFirstUse(int width, int height,
                                                             std::function<Vec4(Vec2)> pixel,
                                                             bool wrap = false);
    // From pixels that are already premultiplied (a picture drawn by the rasterizer on a clear bitmap).
    static std::shared_ptr<const Texture> FromPremultiplied(Bitmap pixels);
    // From a coverage mask (one byte a pixel): white with that alpha. Text glyphs come this way.
    static std::shared_ptr<const Texture> FromCoverage(int width, int height,
                                                       const std::vector<uint8_t>& alpha);

    int width() const { return _width; }
    int height() const { return _height; }
    // Sampling beyond the edges repeats the image (patterns) instead of stretching its border.
    bool wrap() const { return _wrap; }
    // The full-size image, level 0 of the chain.
    const Bitmap& base() const;
    // The whole chain, the full size first. The smaller copies are made on first use: most pictures (text
    // above all) are only ever drawn at their size.
    const std::vector<Bitmap>& levels() const;
    // How many levels the chain has, without making it.
    size_t levelCount() const;
    // Unique to this texture for the life of the process, so a copy kept elsewhere (on a GPU) can be
    // found again and never taken for a later texture made at the same address.
    uint64_t id() const { return _id; }

    // Per row of the full-size image: the pixels [begin, end) that are not clear, and inside them a run
    // [opaqueBegin, opaqueEnd) of wholly opaque ones (empty when the row has none), so that copying a
    // picture skips its clear corners and copies its solid middle without blending.
    struct RowSpan {
        int begin = 0, end = 0, opaqueBegin = 0, opaqueEnd = 0;
    };
    const std::vector<RowSpan>& rowSpans() const;

  private:
    Texture(Bitmap base, bool wrap);
    Texture(int width, int height, std::function<Bitmap()> paint, bool wrap);
    const bool _lazy;
    mutable std::function<Bitmap()> _paint;  // makes the full size on first use; let go once it has
    mutable std::once_flag _baseMade;
    int _width, _height;
    // The full size from the start, with room reserved for the rest so that it never moves.
    mutable std::vector<Bitmap> _levels;
    mutable std::vector<RowSpan> _rowSpans;
    mutable std::once_flag _levelsMade, _rowSpansMade;
    bool _wrap;
    uint64_t _id;
};

}  // namespace rw

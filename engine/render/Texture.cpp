/*
 * Holds a picture as premultiplied ARGB and derives two things from it: a chain of halved copies,
 * and for each row its clear ends and longest opaque run. The factories reject bad sizes and bring
 * their input to that form where needed, then hand a constructor either finished pixels or a paint
 * function to run later. levels() and rowSpans() go through base(), which runs that function, so
 * each stage is built once, on first request, behind its own once-flag.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>

namespace rw {

namespace {

// Adding 127 before dividing rounds to nearest: alpha 255 keeps a channel as it is, alpha 0 clears
// it, and no channel ends up above its alpha.
uint32_t Premultiply(uint32_t argb) {
    const uint32_t a = argb >> 24;
    auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (mul((argb >> 16) & 0xFF) << 16) | (mul((argb >> 8) & 0xFF) << 8) | mul(argb & 0xFF);
}

// Out-of-range channels are clamped, then rounded: 0.5 becomes 128.
uint32_t PackStraight(Vec4 c) {
    auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return (byte(c.a) << 24) | (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
}

// Box filter of 2 x 2 blocks; an odd last row or column is dropped.
Bitmap HalfSize(const Bitmap& src) {
    Bitmap out(std::max(1, src.width / 2), std::max(1, src.height / 2));
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            // The clamps matter once a side is down to one pixel: its only row or column is then
            // read twice.
            const int x0 = std::min(2 * x, src.width - 1), x1 = std::min(2 * x + 1, src.width - 1);
            const int y0 = std::min(2 * y, src.height - 1), y1 = std::min(2 * y + 1, src.height - 1);
            const uint32_t p[4] = {src.at(x0, y0), src.at(x1, y0), src.at(x0, y1), src.at(x1, y1)};
            uint32_t result = 0;
            // Each byte is averaged by itself, rounded to nearest: 255, 255, 0, 0 gives 128. As
            // the colours are premultiplied, clear pixels darken no edge.
            for (int shift = 0; shift < 32; shift += 8) {
                uint32_t sum = 0;
                for (uint32_t v : p)
                    sum += (v >> shift) & 0xFF;
                result |= ((sum + 2) / 4) << shift;
            }
            out.at(x, y) = result;
        }
    }
    return out;
}

// Levels of a chain halving down to one pixel.
size_t LevelCount(int width, int height) {
    // Halves as HalfSize does, so the count matches the chain levels() builds: 5 x 3, 2 x 1, 1 x 1
    // makes 3.
    size_t count = 1;
    for (int w = width, h = height; w > 1 || h > 1; ++count) {
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
    }
    return count;
}

// The clear ends and the longest opaque run of one row.
Texture::RowSpan SpanOfRow(const uint32_t* row, int width) {
    Texture::RowSpan span;
    int begin = 0, end = width;
    while (begin < end && (row[begin] >> 24) == 0)
        ++begin;
    while (end > begin && (row[end - 1] >> 24) == 0)
        --end;
    span.begin = begin;
    span.end = end;
    // Ends are exclusive. Alphas 0, 255, 255, 128, 255, 0 give begin 1, end 5 and the opaque run 1
    // to 3. A wholly clear row gives empty spans at its width.
    span.opaqueBegin = span.opaqueEnd = begin;
    for (int x = begin; x < end;) {
        if ((row[x] >> 24) != 0xFF) {
            ++x;
            continue;
        }
        int runEnd = x;
        while (runEnd < end && (row[runEnd] >> 24) == 0xFF)
            ++runEnd;
        // Strictly longer, so the first of equal runs is kept.
        if (runEnd - x > span.opaqueEnd - span.opaqueBegin) {
            span.opaqueBegin = x;
            span.opaqueEnd = runEnd;
        }
        x = runEnd;
    }
    return span;
}

// The atomic increment gives textures made on different threads different ids, starting from 1.
uint64_t NextTextureId() {
    static std::atomic<uint64_t> lastId{0};
    return ++lastId;
}

// Straight colours at each pixel centre, premultiplied.
Bitmap PaintPixels(int width, int height, const std::function<Vec4(Vec2)>& pixel) {
    Bitmap base(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Vec2 uv((x + 0.5f) / static_cast<float>(width), (y + 0.5f) / static_cast<float>(height));
            base.pixels[static_cast<size_t>(y) * width + x] = Premultiply(PackStraight(pixel(uv)));
        }
    }
    return base;
}

}  // namespace

Texture::Texture(Bitmap base, bool wrap)
    : _lazy(false), _width(base.width), _height(base.height), _wrap(wrap) {
    _id = NextTextureId();
    // Room for the whole chain up front: levels() then appends without moving the bitmaps, so a
    // reference returned by base() stays valid.
    _levels.reserve(LevelCount(base.width, base.height));
    _levels.push_back(std::move(base));
}

Texture::Texture(int width, int height, std::function<Bitmap()> paint, bool wrap)
    : _lazy(true), _paint(std::move(paint)), _width(width), _height(height), _wrap(wrap) {
    _id = NextTextureId();
    _levels.reserve(LevelCount(width, height));
}

const Bitmap& Texture::base() const {
    if (_lazy) {
        // Concurrent first callers wait here for one painting. Dropping the function afterwards
        // frees whatever it captured.
        std::call_once(_baseMade, [this] {
            _levels.push_back(_paint());
            _paint = nullptr;
        });
    }
    return _levels.front();
}

const std::vector<Bitmap>& Texture::levels() const {
    // The base must exist before the loop, which halves the last level until both sides are 1.
    base();
    std::call_once(_levelsMade, [this] {
        while (_levels.back().width > 1 || _levels.back().height > 1)
            _levels.push_back(HalfSize(_levels.back()));
    });
    return _levels;
}

size_t Texture::levelCount() const {
    return LevelCount(width(), height());
}

const std::vector<Texture::RowSpan>& Texture::rowSpans() const {
    // Spans describe the full-size level only, in its row order.
    std::call_once(_rowSpansMade, [this] {
        const Bitmap& full = base();
        _rowSpans.resize(static_cast<size_t>(std::max(0, full.height)));
        for (int y = 0; y < full.height; ++y)
            _rowSpans[static_cast<size_t>(y)] =
                SpanOfRow(&full.pixels[static_cast<size_t>(y) * full.width], full.width);
    });
    return _rowSpans;
}

std::shared_ptr<const Texture> Texture::FromPixels(int width, int height, const std::vector<uint32_t>& argb,
                                                   bool wrap) {
    // A longer array is accepted and its surplus ignored. Widening before the multiplication keeps
    // large sizes from overflowing int.
    if (width <= 0 || height <= 0 || argb.size() < static_cast<size_t>(width) * height) return nullptr;
    Bitmap base(width, height);
    for (size_t i = 0; i < base.pixels.size(); ++i)
        base.pixels[i] = Premultiply(argb[i]);
    return std::shared_ptr<const Texture>(new Texture(std::move(base), wrap));
}

std::shared_ptr<const Texture> Texture::Generate(int width, int height,
                                                 const std::function<Vec4(Vec2)>& pixel, bool wrap) {
    if (width <= 0 || height <= 0) return nullptr;
    return std::shared_ptr<const Texture>(new Texture(PaintPixels(width, height, pixel), wrap));
}

std::shared_ptr<const Texture> Texture::GenerateOnFirstUse(int width, int height,
                                                           std::function<Vec4(Vec2)> pixel, bool wrap) {
    if (width <= 0 || height <= 0 || !pixel) return nullptr;
    // The closure owns `pixel` until the first use, so anything that function refers to must live
    // until then.
    return std::shared_ptr<const Texture>(new Texture(
        width, height,
        [width, height, pixel = std::move(pixel)] { return PaintPixels(width, height, pixel); }, wrap));
}

// Pixels are taken as they are, so the caller must have multiplied colour by alpha already.
std::shared_ptr<const Texture> Texture::FromPremultiplied(Bitmap pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) return nullptr;
    return std::shared_ptr<const Texture>(new Texture(std::move(pixels), false));
}

std::shared_ptr<const Texture> Texture::FromCoverage(int width, int height,
                                                     const std::vector<uint8_t>& alpha) {
    if (width <= 0 || height <= 0 || alpha.size() < static_cast<size_t>(width) * height) return nullptr;
    Bitmap base(width, height);
    for (size_t i = 0; i < base.pixels.size(); ++i) {
        const uint32_t a = alpha[i];
        // White premultiplied by its coverage has the same value in all four bytes: 128 becomes
        // 0x80808080.
        base.pixels[i] = (a << 24) | (a << 16) | (a << 8) | a;
    }
    return std::shared_ptr<const Texture>(new Texture(std::move(base), false));
}

}  // namespace rw

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rw {

// A block of 32-bit pixels, 0xAARRGGBB, row by row from the top. A render target is opaque; a texture
// level holds premultiplied colour.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    Bitmap() = default;
    Bitmap(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}

    uint32_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

}  // namespace rw

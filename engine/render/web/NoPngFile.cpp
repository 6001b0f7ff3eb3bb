// The browser build keeps no picture files: screenshots are the desktop program's.
#include <cstdio>

#include "engine/render/PngFile.h"

namespace rw {

bool SavePng(const Bitmap& /*bitmap*/, const std::string& path) {
    std::fprintf(stderr, "rollway: cannot write %s: no PNG files in the browser build\n", path.c_str());
    return false;
}

std::optional<Bitmap> LoadPng(const std::string& /*path*/) {
    return std::nullopt;
}

}  // namespace rw

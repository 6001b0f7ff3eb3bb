#pragma once

#include <optional>
#include <string>

#include "engine/render/Bitmap.h"

namespace rw {

// The PNG file of a bitmap of straight (not premultiplied) 0xAARRGGBB pixels, in memory, its alpha kept;
// nothing when it cannot be encoded.
std::optional<std::string> EncodePng(const Bitmap& bitmap);
// Writes such a bitmap as a PNG file (see WriteOutputFile: a full disk or a short write is a failure,
// and a good file already there is never left half replaced). False, after saying why on stderr, when it
// could not be written whole.
bool SavePng(const Bitmap& bitmap, const std::string& path);
// Reads a PNG file into a bitmap (0xAARRGGBB), or nothing when it cannot be read.
std::optional<Bitmap> LoadPng(const std::string& path);

}  // namespace rw

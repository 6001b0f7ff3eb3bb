#pragma once

#include <optional>
#include <string>

#include "engine/render/Bitmap.h"

namespace rw {

// The PNG file of an opaque bitmap, in memory; nothing when it cannot be encoded.
std::optional<std::string> EncodePng(const Bitmap& bitmap);
// Writes an opaque bitmap as a PNG file (see WriteOutputFile: a full disk or a short write is a failure,
// and a good file already there is never left half replaced). False, after saying why on stderr, when it
// could not be written whole.
bool SavePng(const Bitmap& bitmap, const std::string& path);
// Reads a PNG file into a bitmap (0xAARRGGBB), or nothing when it cannot be read.
std::optional<Bitmap> LoadPng(const std::string& path);

}  // namespace rw

#pragma once

#include <optional>
#include <string>

#include "engine/render/Bitmap.h"

namespace rw {

// Writes an opaque bitmap as a PNG file. False (after saying why on stderr) when it cannot be written.
bool SavePng(const Bitmap& bitmap, const std::string& path);
// Reads a PNG file into a bitmap (0xAARRGGBB), or nothing when it cannot be read.
std::optional<Bitmap> LoadPng(const std::string& path);

}  // namespace rw

#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace rw {

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Replaces the file with `text` through a temporary file beside it and a rename, so whoever reads it, or a
// kill at any moment, finds the old content or the new one, never a mix. Creates the folder if needed.
// Returns false when the file could not be written.
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& text);

// Renames a file that cannot be used to the first free name of <name>.bad, <name>.bad.2, ... beside it,
// so it is kept for a look but no longer read. Returns the new path, or an empty one when it stays.
std::filesystem::path MoveAside(const std::filesystem::path& path);

}  // namespace rw

#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace rw {

// The whole file, or nothing when it cannot be read. A link is not followed: it reads as nothing.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// The plain file at `path` opened for reading, or nullptr when it cannot be read or is not a plain file. A
// link is not followed: it opens as nothing.
std::FILE* OpenPlainFile(const std::filesystem::path& path);

// What stands at `path` when it is neither absent nor a plain file ("a link", "a folder", ...), for a
// message; nothing when the name is free or holds a plain file. A link is never followed.
std::optional<std::string> NotAPlainFile(const std::filesystem::path& path);

// Replaces the file with `text` through a temporary file beside it and a rename, so whoever reads it, or a
// kill at any moment, finds the old content or the new one, never a mix. Links are never followed: a link
// at `path` is replaced, not written through. Creates the folder if needed. Returns false when the file
// could not be written whole (full disk, short write, error on close), with the reason in `why` when
// given; the old file is then left as it was and no temporary file stays behind.
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& text,
                         std::string* why = nullptr);

// Writes `text` into the file that is already at `path` (a device or a pipe, which cannot be replaced by a
// rename), checking every write. Returns false with the reason in `why` when any of it failed.
bool WriteIntoFile(const std::filesystem::path& path, const std::string& text, std::string* why = nullptr);

// Writes a file the user named (a picture, say): a plain file or a new name is replaced through a
// temporary file and a rename (through a link, at the file it points to); a device or a pipe is written
// into. The folder must exist. Returns false with the reason in `why` when it was not written whole.
bool WriteOutputFile(const std::filesystem::path& path, const std::string& text, std::string* why = nullptr);

// Renames a file that cannot be used to the first free name of <name>.bad, <name>.bad.2, ... beside it,
// so it is kept for a look but no longer read. A link or a folder is moved as it is. Returns the new path,
// or an empty one when it stays.
std::filesystem::path MoveAside(const std::filesystem::path& path);

}  // namespace rw

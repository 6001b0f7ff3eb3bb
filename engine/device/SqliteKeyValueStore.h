#pragma once

#include <filesystem>
#include <iostream>
#include <memory>

#include "engine/device/KeyValueStore.h"

namespace rw {

// Opens the store kept in the database `file`, creating the file and its folder when missing. Each write
// is committed to disk before its setter returns, so a process killed at any moment leaves the file as it
// was before or after that write.
//
// A file that cannot be read as a store (not a database, truncated, damaged) is never deleted: it is
// renamed to "<file>.bad" (or .bad.2, ...) and a fresh store is started, with one line on `messages`.
// When no store can be kept at `file` at all (the folder cannot be created, the file cannot be written),
// it says so in one line on `messages` and returns nullptr; the caller then keeps values in memory.
std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::filesystem::path& file,
                                               std::ostream& messages = std::cerr);

}  // namespace rw

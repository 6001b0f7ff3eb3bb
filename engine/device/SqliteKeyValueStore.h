#pragma once

#include <filesystem>
#include <iostream>
#include <memory>

#include "engine/device/KeyValueStore.h"

namespace rw {

// Who else may use the file. SHARED: other processes may write it at any moment (the game and `rollway
// prefs` at once), so every read asks the file. ALONE: nothing else can reach it (a browser page's own
// file system), so a value once read is served from memory until a write through this store changes it.
enum class StoreSharing { SHARED, ALONE };

#ifdef __EMSCRIPTEN__
inline constexpr StoreSharing DEFAULT_STORE_SHARING = StoreSharing::ALONE;
#else
inline constexpr StoreSharing DEFAULT_STORE_SHARING = StoreSharing::SHARED;
#endif

// Opens the store kept in the database `file`, creating the file and its folder when missing. Each write
// is committed to disk before its setter returns, so a process killed at any moment leaves the file as it
// was before or after that write.
//
// A file that cannot be read as a store (not a database, truncated, damaged) is never deleted: it is
// renamed to "<file>.bad" (or .bad.2, ...) and a fresh store is started, with one line on `messages`.
// When no store can be kept at `file` at all (the folder cannot be created, the file cannot be written),
// it says so in one line on `messages` and returns nullptr; the caller then keeps values in memory.
std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::filesystem::path& file,
                                               std::ostream& messages = std::cerr,
                                               StoreSharing sharing = DEFAULT_STORE_SHARING);

}  // namespace rw

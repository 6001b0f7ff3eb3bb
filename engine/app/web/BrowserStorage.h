#pragma once

#include <functional>
#include <string>

namespace rw {

// A folder of the browser's in-memory file system kept in IndexedDB: loaded once at start, saved back
// after the frames that changed a file in it, each save one transaction with every changed file. Storage
// may be refused (a private window, no IndexedDB): the folder then still works for this visit. A save the
// browser does not keep (a full quota) is said once on the page and tried again at the next change.
class BrowserStorage {
  public:
    // Mounts `folder` on IndexedDB and loads what was saved there; `loaded(kept)` runs once, when done.
    static void Load(const std::string& folder, std::function<void(bool kept)> loaded);

    // After a frame: starts saving the folder when a file in it was written, renamed or removed since the
    // last save began. One save runs at a time; a change during a save is saved after it.
    static void SaveIfChanged();

    // Whether the folder was loaded from the browser's storage, and so is saved to it.
    static bool kept();
};

}  // namespace rw

#include "engine/app/web/BrowserStorage.h"

#include <emscripten.h>

#include <utility>

namespace rw {

namespace {

std::function<void(bool)> g_loaded;
bool g_kept = false;
bool g_saving = false;

}  // namespace

}  // namespace rw

extern "C" {

// Called by the page's script when the folder has been loaded (or could not be).
EMSCRIPTEN_KEEPALIVE void rw_browser_storage_loaded(int kept) {
    rw::g_kept = kept != 0;
    if (auto loaded = std::exchange(rw::g_loaded, nullptr)) loaded(rw::g_kept);
}

// Called when a save has finished; `ok` is false when the browser refused it (quota, storage gone).
EMSCRIPTEN_KEEPALIVE void rw_browser_storage_saved(int ok) {
    rw::g_saving = false;
    if (!ok) rw::g_kept = false;
}
}

namespace rw {

void BrowserStorage::Load(const std::string& folder, std::function<void(bool)> loaded) {
    g_loaded = std::move(loaded);
    // Every change to a file in the folder goes through these calls of the file system; each marks the
    // folder as changed. The folder is made and mounted even when IndexedDB is missing, so it always works
    // in memory.
    EM_ASM(
        {
            var folder = UTF8ToString($0);
            Module.rollwayStorageChanged = false;
            var inFolder = function(path) {
                return typeof path == "string" && (path == folder || path.indexOf(folder + "/") == 0);
            };
            var watch = function(name, pathOf) {
                var original = FS[name];
                if (!original) return;
                FS[name] = function() {
                    var path = pathOf.apply(null, arguments);
                    if (inFolder(path)) Module.rollwayStorageChanged = true;
                    return original.apply(this, arguments);
                };
            };
            watch(
                "write", function(stream) { return stream && stream.path; });
            watch(
                "rename", function(from) { return from; });
            watch(
                "unlink", function(p) { return p; });
            watch(
                "truncate", function(p) { return p; });
            watch(
                "ftruncate", function(fd) {
                    var s = FS.getStream(fd);
                    return s && s.path;
                });
            var done = false;
            var finish = function(kept) {
                if (done) return;
                done = true;
                _rw_browser_storage_loaded(kept ? 1 : 0);
            };
            try {
                FS.mkdirTree(folder);
            } catch (e) {
            }
            try {
                if (typeof indexedDB == "undefined" || !indexedDB) throw new Error("no IndexedDB");
                FS.mount(IDBFS, {}, folder);
                FS.syncfs(
                    true, function(err) {
                        if (err) console.warn("Saved progress could not be read:", err);
                        finish(!err);
                    });
            } catch (e) {
                console.warn("Saved progress is not available:", e);
                finish(false);
            }
        },
        folder.c_str());
}

void BrowserStorage::SaveIfChanged() {
    if (!g_kept || g_saving) return;
    const int changed = EM_ASM_INT({
        var changed = Module.rollwayStorageChanged;
        Module.rollwayStorageChanged = false;
        return changed ? 1 : 0;
    });
    if (!changed) return;
    g_saving = true;
    EM_ASM({
        try {
            FS.syncfs(
                false, function(err) {
                    if (err) console.warn("Progress could not be saved:", err);
                    _rw_browser_storage_saved(err ? 0 : 1);
                });
        } catch (e) {
            console.warn("Progress could not be saved:", e);
            _rw_browser_storage_saved(0);
        }
    });
}

bool BrowserStorage::kept() {
    return g_kept;
}

}  // namespace rw

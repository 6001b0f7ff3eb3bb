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

// Called when a save has ended, whether it was kept or not.
EMSCRIPTEN_KEEPALIVE void rw_browser_storage_saved() {
    rw::g_saving = false;
}
}

namespace rw {

void BrowserStorage::Load(const std::string& folder, std::function<void(bool)> loaded) {
    g_loaded = std::move(loaded);
    // Every change to a file in the folder goes through these calls of the file system; each marks its
    // path as changed. The folder is made and mounted even when IndexedDB is missing, so it always works
    // in memory.
    EM_ASM(
        {
            var folder = UTF8ToString($0);
            // Paths changed since the last save began, and those of saves that were not kept.
            Module.rollwayStorageChanged = {};
            Module.rollwayStorageUnsaved = {};
            var inFolder = function(path) {
                return typeof path == "string" && path.indexOf(folder + "/") == 0;
            };
            var watch = function(name, pathsOf) {
                var original = FS[name];
                if (!original) return;
                FS[name] = function() {
                    var paths = pathsOf.apply(null, arguments);
                    for (var i = 0; i < paths.length; i++) {
                        if (inFolder(paths[i])) Module.rollwayStorageChanged[paths[i]] = true;
                    }
                    return original.apply(this, arguments);
                };
            };
            var path = function(p) {
                return [typeof p == "string" ? PATH.normalize(p) : p];
            };
            watch(
                "write", function(stream) { return [stream && stream.path]; });
            watch(
                "rename", function(from, to) { return path(from).concat(path(to)); });
            watch("unlink", path);
            watch("mkdir", path);
            watch("rmdir", path);
            watch("truncate", path);
            watch(
                "ftruncate", function(fd) {
                    var s = FS.getStream(fd);
                    return [s && s.path];
                });

            // One save: every changed path in one IndexedDB transaction, kept whole or not at all. The
            // library's own save reports a failed write as success (its handlers pass on an error that
            // is not there) and never answers when the transaction aborts at commit, as a full quota
            // does; this one ends with done("") once the browser has committed it, or done(why).
            Module.rollwaySave = function(paths, done) {
                var ended = false;
                var end = function(why) {
                    if (ended) return;
                    ended = true;
                    done(why);
                };
                var reason = function(e) {
                    if (!e) return "";
                    return e.name ? e.name + (e.message ? " (" + e.message + ")" : "") : String(e);
                };
                IDBFS.getDB(
                    folder, function(err, db) {
                        if (err || !db)
                            return end(reason(err) || "the browser's storage could not be opened");
                        var failure = "";
                        var transaction;
                        try {
                            transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
                        } catch (e) {
                            return end(reason(e) || "the browser's storage refused the save");
                        }
                        var abort = function(why) {
                            failure = failure || why || "a file could not be written";
                            try {
                                transaction.abort();
                            } catch (e) {
                            }
                        };
                        transaction.oncomplete = function() {
                            end(failure);
                        };
                        transaction.onabort = function() {
                            end(failure || reason(transaction.error) || "the browser did not keep the save");
                        };
                        var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
                        // The requests of an aborted transaction fail with AbortError; the cause is
                        // elsewhere.
                        var failed = function(e) {
                            var error = null;
                            try {
                                error = e.target.error;
                            } catch (x) {
                            }
                            if (!error || error.name != "AbortError") abort(reason(error));
                        };
                        try {
                            // Folders before what they hold, as loading creates them.
                            paths.sort().forEach(function(p) {
                                var stat = null;
                                try {
                                    stat = FS.stat(p);
                                } catch (e) {
                                }
                                var request;
                                if (!stat) {
                                    request = store.delete(p);
                                } else if (FS.isDir(stat.mode)) {
                                    request = store.put({timestamp : stat.mtime, mode : stat.mode}, p);
                                } else {
                                    var node = FS.lookupPath(p).node;
                                    request = store.put({
                                        timestamp : stat.mtime,
                                        mode : stat.mode,
                                        contents : MEMFS.getFileDataAsTypedArray(node)
                                    },
                                                        p);
                                }
                                request.onerror = failed;
                            });
                        } catch (e) {
                            abort(reason(e));
                        }
                    });
            };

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
                        // Loading wrote every file; none of that is a change to save.
                        Module.rollwayStorageChanged = {};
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
    // A save that was not kept is tried again with the next change, carrying its own paths too; the page
    // is told once.
    const int started = EM_ASM_INT({
        var changed = Object.keys(Module.rollwayStorageChanged);
        if (!changed.length) return 0;
        var paths = Object.assign(Module.rollwayStorageUnsaved, Module.rollwayStorageChanged);
        Module.rollwayStorageChanged = {};
        Module.rollwayStorageUnsaved = {};
        Module.rollwaySave(
            Object.keys(paths), function(why) {
                if (why) {
                    Object.assign(Module.rollwayStorageUnsaved, paths);
                    console.warn("Progress could not be saved:", why);
                    if (!Module.rollwayToldUnsaved) {
                        Module.rollwayToldUnsaved = true;
                        var text = "Progress is not being kept: " + why;
                        if (Module.rollwayNotice) Module.rollwayNotice(text);
                    }
                }
                _rw_browser_storage_saved();
            });
        return 1;
    });
    if (started) g_saving = true;
}

bool BrowserStorage::kept() {
    return g_kept;
}

}  // namespace rw

#include "engine/device/SqliteKeyValueStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <variant>

#include "engine/device/DataFiles.h"
#include "engine/device/MessageLine.h"
#include "engine/device/StoredValueText.h"

namespace rw {
namespace {

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// The value column has no declared type, so SQLite keeps each value in the storage class it was bound
// with: INTEGER for ints, REAL for floats, TEXT for texts. That class is the value's kind.
constexpr const char* CREATE_TABLE =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
constexpr const char* SELECT_VALUE = "SELECT value FROM preferences WHERE key = ?1";
constexpr const char* UPSERT_VALUE =
    "INSERT INTO preferences (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
    "excluded.value";
constexpr const char* SELECT_ALL = "SELECT key, value FROM preferences ORDER BY key";
constexpr const char* DELETE_ONE = "DELETE FROM preferences WHERE key = ?1";
constexpr const char* DELETE_ALL = "DELETE FROM preferences";
// Several writes as one unit; IMMEDIATE takes the write lock at once (waiting as any write does), so the
// unit never fails half way for want of it.
constexpr const char* BEGIN_UNIT = "BEGIN IMMEDIATE";
constexpr const char* COMMIT_UNIT = "COMMIT";
constexpr const char* ROLLBACK_UNIT = "ROLLBACK";

// Waiting for another process (the game and `rollway prefs` at once) is bounded and short.
constexpr int BUSY_TIMEOUT_MS = 2000;
// Setting up a new file can meet the other process's set-up half done; SQLite then answers "locked" at
// once, without waiting. The set-up is retried for this long before the store gives up.
constexpr auto SET_UP_PATIENCE = std::chrono::seconds(5);
constexpr auto SET_UP_RETRY_PAUSE = std::chrono::milliseconds(5);

// An open database with every statement the store runs, prepared once.
struct Connection {
    Database db;
    Statement select, upsert, selectAll, deleteOne, deleteAll, begin, commit, rollback;
};

// Why opening failed: the file is there but holds no readable store, or the place cannot hold one.
enum class OpenFailure { UNREADABLE, UNUSABLE };

struct OpenProblem {
    OpenFailure failure;
    std::string why;
    int code = SQLITE_ERROR;
};

bool IsBusyCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool IsUnreadableCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ErrorText(sqlite3* db, int code) {
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
}

// The folder the store's files are in.
std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : ".";
}

// Why nothing can be written at `file`, when the system says so: the folder or the file is read-only, or
// not ours to write.
std::optional<std::string> WhyNotWritable(const std::filesystem::path& file) {
    const std::filesystem::path folder = FolderOf(file);
    std::error_code ec;
    const bool exists = std::filesystem::exists(file, ec);
    for (const auto& [path, what] :
         {std::pair{folder, "the folder " + folder.string()}, std::pair{file, std::string("the file")}}) {
        if (path == file && !exists) continue;
        if (::access(path.c_str(), W_OK | (path == folder ? X_OK : 0)) == 0) continue;
        if (errno == EROFS) return what + " is read-only";
        return what + " cannot be written: " + std::strerror(errno);
    }
    return std::nullopt;
}

constexpr const char* DISK_FULL = "the disk is full";

// Why a call failed, in the user's terms where SQLite's own words mislead: a full disk met by a sync reads
// "disk I/O error", and a read-only folder "unable to open database file".
std::string FailureText(sqlite3* db, int code, const std::filesystem::path& file) {
    const int primary = code & 0xff;
    // The last system error is only about this failure when the failure came from the system.
    const int system = db && (primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_CANTOPEN)
                           ? sqlite3_system_errno(db)
                           : 0;
    if (primary == SQLITE_FULL || system == ENOSPC || system == EDQUOT) return DISK_FULL;
    if (primary == SQLITE_READONLY || system == EROFS)
        return WhyNotWritable(file).value_or("the folder " + FolderOf(file).string() + " is read-only");
    return ErrorText(db, code);
}

std::optional<OpenProblem> Prepare(sqlite3* db, const char* sql, Statement& out) {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    out.reset(raw);
    if (code == SQLITE_OK) return std::nullopt;
    // An existing table of another shape is as unreadable as a damaged file.
    const bool unreadable = IsUnreadableCode(code) || (code & 0xff) == SQLITE_ERROR;
    return OpenProblem{unreadable ? OpenFailure::UNREADABLE : OpenFailure::UNUSABLE,
                       FailureText(db, code, sqlite3_db_filename(db, "main")), code};
}

// Runs a fixed statement to its end; `firstRow` receives the first column of its first row, if any.
std::optional<OpenProblem> Run(sqlite3* db, const char* sql, std::string* firstRow = nullptr) {
    Statement statement;
    if (auto problem = Prepare(db, sql, statement)) return problem;
    int code;
    while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
        if (firstRow && firstRow->empty()) {
            const auto* text = sqlite3_column_text(statement.get(), 0);
            *firstRow = text ? reinterpret_cast<const char*>(text) : "";
        }
    }
    if (code == SQLITE_DONE) return std::nullopt;
    return OpenProblem{IsUnreadableCode(code) ? OpenFailure::UNREADABLE : OpenFailure::UNUSABLE,
                       FailureText(db, code, sqlite3_db_filename(db, "main")), code};
}

// Runs one step of the set-up again while another process holds the file in the middle of its own.
template <class Step>
std::optional<OpenProblem> WhileBusy(Step step) {
    const auto giveUp = std::chrono::steady_clock::now() + SET_UP_PATIENCE;
    for (;;) {
        std::optional<OpenProblem> problem = step();
        if (!problem || !IsBusyCode(problem->code) || std::chrono::steady_clock::now() >= giveUp)
            return problem;
        std::this_thread::sleep_for(SET_UP_RETRY_PAUSE);
    }
}

// The reason a file could not be opened, in the user's terms when the system tells it: SQLite's own text
// and its last system error often name a later, unrelated attempt.
std::string WhyNotOpened(const std::filesystem::path& file, sqlite3* db, int code) {
    if (auto why = WhyNotWritable(file)) return *why;
    return FailureText(db, code, file);
}

// A file name as an SQLite URI, every byte that could be read as URI syntax escaped.
std::string FileUri(const std::filesystem::path& file, bool immutable) {
    std::string uri = "file:";
    for (const unsigned char c : std::filesystem::absolute(file).string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += static_cast<char>(c);
        } else {
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", c);
            uri += escape;
        }
    }
    return uri + (immutable ? "?immutable=1" : "");
}

// How the store opens its file: to read and write it, or only to read it (the place cannot be written).
enum class Access { WRITE, READ };

std::optional<OpenProblem> Connect(const std::filesystem::path& file, Connection& c, Access access) {
    sqlite3* raw = nullptr;
    int code;
    if (access == Access::WRITE) {
        // A link put in the file's place after the check in OpenSqliteStore is refused, never followed.
        code = sqlite3_open_v2(file.c_str(), &raw,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    } else {
        // Reading a log needs its index beside it, which a read-only folder may lack and cannot get. A file
        // with no log holds everything saved, and nothing can change it while the place is read-only.
        std::error_code ec;
        const std::filesystem::path log = file.string() + "-wal";
        const bool logged = std::filesystem::exists(log, ec) && std::filesystem::file_size(log, ec) > 0;
        code = sqlite3_open_v2(FileUri(file, !logged).c_str(), &raw,
                               SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr);
    }
    c.db.reset(raw);
    if (code != SQLITE_OK) return OpenProblem{OpenFailure::UNUSABLE, WhyNotOpened(file, raw, code), code};
    sqlite3_busy_timeout(raw, BUSY_TIMEOUT_MS);
    // SQLite quietly opens a write-protected file read-only; such a store is opened as one that only reads.
    if (access == Access::WRITE && sqlite3_db_readonly(raw, "main") == 1)
        return OpenProblem{OpenFailure::UNUSABLE, WhyNotWritable(file).value_or("the file is read-only"),
                           SQLITE_READONLY};

    // Until the file is known to be sound, closing must not fold the log into it: an unreadable file is
    // kept as it was found.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    std::string check;
    if (auto problem = WhileBusy([&] {
            check.clear();
            return Run(raw, "PRAGMA quick_check", &check);
        }))
        return problem;
    if (check != "ok") return OpenProblem{OpenFailure::UNREADABLE, "damaged database: " + check};

    // Write-ahead log with a full sync on every commit: a write is on disk when it returns, and a crash at
    // any point leaves the last committed state.
    if (access == Access::WRITE) {
        for (const char* sql : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL", CREATE_TABLE}) {
            if (auto problem = WhileBusy([&] { return Run(raw, sql); })) return problem;
        }
    }

    for (auto [sql, statement] : {std::pair{SELECT_VALUE, &c.select}, std::pair{UPSERT_VALUE, &c.upsert},
                                  std::pair{SELECT_ALL, &c.selectAll}, std::pair{DELETE_ONE, &c.deleteOne},
                                  std::pair{DELETE_ALL, &c.deleteAll}, std::pair{BEGIN_UNIT, &c.begin},
                                  std::pair{COMMIT_UNIT, &c.commit}, std::pair{ROLLBACK_UNIT, &c.rollback}}) {
        if (auto problem = WhileBusy([&] { return Prepare(raw, sql, *statement); })) return problem;
    }
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return std::nullopt;
}

// The files SQLite keeps beside the store: the rollback journal, the write-ahead log and its index. Opening
// reads each of them, so anything but a plain file under one of these names would stall or break it.
constexpr const char* SIDE_FILES[] = {"-journal", "-wal", "-shm"};

// Renames the unreadable file to a free name beside it, with the log files SQLite keeps next to it under
// the matching names (a log left behind would be replayed into the fresh store). Returns the new name of
// the main file, or nothing when the files could not all be moved.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file) {
    const std::filesystem::path aside = MoveAside(file);
    if (aside.empty()) return std::nullopt;
    std::error_code error;
    auto present = [&error](const std::filesystem::path& p) {
        return std::filesystem::symlink_status(p, error).type() != std::filesystem::file_type::not_found;
    };
    for (const char* suffix : SIDE_FILES) {
        const std::filesystem::path side = file.string() + suffix;
        if (!present(side)) continue;
        const std::filesystem::path sideAside = aside.string() + suffix;
        if (present(sideAside)) {
            if (MoveAside(side).empty()) return std::nullopt;
        } else {
            std::filesystem::rename(side, sideAside, error);
            if (error) return std::nullopt;
        }
    }
    return aside;
}

// Resets a statement when a use of it ends, however it ends.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
    ~StatementUse() {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

  private:
    sqlite3_stmt* _statement;
};

// A stored value as read, whatever its kind; `type` is SQLITE_NULL for an absent key.
struct StoredColumn {
    int type = SQLITE_NULL;
    sqlite3_int64 integer = 0;
    double real = 0;
    std::string text;
};

class SqliteKeyValueStore final : public KeyValueStore {
  public:
    // `readOnlyWhy` says why the store can only be read; it is empty for a store that writes.
    SqliteKeyValueStore(Connection connection, StoreSharing sharing, std::filesystem::path file,
                        std::string readOnlyWhy = {})
        : _c(std::move(connection)),
          _remember(sharing == StoreSharing::ALONE || !readOnlyWhy.empty()),
          _file(std::move(file)),
          _readOnlyWhy(std::move(readOnlyWhy)) {}

    bool Writable() const override { return _readOnlyWhy.empty(); }

    int32_t GetInt(const std::string& key, int32_t defaultValue) override {
        const StoredColumn v = Read(key);
        // Only another program could have put a wider integer here; it is not one of ours.
        if (v.type != SQLITE_INTEGER || v.integer < std::numeric_limits<int32_t>::min() ||
            v.integer > std::numeric_limits<int32_t>::max())
            return defaultValue;
        return static_cast<int32_t>(v.integer);
    }

    float GetFloat(const std::string& key, float defaultValue) override {
        const StoredColumn v = Read(key);
        return v.type == SQLITE_FLOAT ? static_cast<float>(v.real) : defaultValue;
    }

    std::string GetString(const std::string& key, const std::string& defaultValue) override {
        const StoredColumn v = Read(key);
        return v.type == SQLITE_TEXT ? v.text : defaultValue;
    }

    void SetInt(const std::string& key, int32_t value) override {
        Write(key, [value](sqlite3_stmt* s) { return sqlite3_bind_int(s, 2, value); });
    }

    void SetFloat(const std::string& key, float value) override {
        Write(key, [value](sqlite3_stmt* s) { return sqlite3_bind_double(s, 2, value); });
    }

    void SetString(const std::string& key, const std::string& value) override {
        Write(key, [&value](sqlite3_stmt* s) { return BindText(s, 2, value); });
    }

    void SetAll(const std::vector<Change>& changes) override {
        if (changes.empty()) return;
        for (const Change& change : changes)
            _remembered.erase(change.key);
        RunOnce(_c.begin.get());
        try {
            for (const Change& change : changes) {
                Write(change.key, [&change](sqlite3_stmt* s) {
                    return std::visit(
                        [s](const auto& value) {
                            using T = std::decay_t<decltype(value)>;
                            if constexpr (std::is_same_v<T, int32_t>) {
                                return sqlite3_bind_int(s, 2, value);
                            } else if constexpr (std::is_same_v<T, float>) {
                                return sqlite3_bind_double(s, 2, value);
                            } else {
                                return BindText(s, 2, value);
                            }
                        },
                        change.value);
                });
            }
            RunOnce(_c.commit.get());
        } catch (const StoreError&) {
            // A failed commit may have ended the unit already; otherwise nothing of it stays.
            if (!sqlite3_get_autocommit(_c.db.get())) {
                StatementUse use(_c.rollback.get());
                sqlite3_step(_c.rollback.get());
            }
            throw;
        }
    }

    std::vector<Entry> List() override {
        sqlite3_stmt* s = _c.selectAll.get();
        StatementUse use(s);
        std::vector<Entry> entries;
        int code;
        while ((code = sqlite3_step(s)) == SQLITE_ROW) {
            const std::string key = ColumnText(s, 0).value_or("");
            if (auto text = ColumnText(s, 1)) {
                entries.push_back({key, Kind::Text, *text});
            } else if (sqlite3_column_type(s, 1) == SQLITE_FLOAT) {
                entries.push_back(
                    {key, Kind::Float, StoredFloatText(static_cast<float>(sqlite3_column_double(s, 1)))});
            } else if (sqlite3_column_type(s, 1) == SQLITE_INTEGER) {
                const sqlite3_int64 value = sqlite3_column_int64(s, 1);
                if (value >= std::numeric_limits<int32_t>::min() &&
                    value <= std::numeric_limits<int32_t>::max())
                    entries.push_back({key, Kind::Int, std::to_string(value)});
            }
        }
        Check(code, SQLITE_DONE);
        return entries;
    }

    bool Remove(const std::string& key) override {
        _remembered.erase(key);
        sqlite3_stmt* s = _c.deleteOne.get();
        StatementUse use(s);
        Check(BindText(s, 1, key), SQLITE_OK);
        Check(sqlite3_step(s), SQLITE_DONE);
        return sqlite3_changes(_c.db.get()) > 0;
    }

    void Clear() override {
        _remembered.clear();
        RunOnce(_c.deleteAll.get());
    }

  private:
    // Runs a statement without parameters or rows.
    void RunOnce(sqlite3_stmt* s) {
        StatementUse use(s);
        Check(sqlite3_step(s), SQLITE_DONE);
    }

    static int BindText(sqlite3_stmt* s, int index, const std::string& text) {
        return sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }

    // The column as text when it holds a text (with any bytes it holds, zeros included).
    static std::optional<std::string> ColumnText(sqlite3_stmt* s, int column) {
        if (sqlite3_column_type(s, column) != SQLITE_TEXT) return std::nullopt;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
        return std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, column)));
    }

    // The value under `key` from the file, or from memory when it was read before and the file is this
    // store's alone. Every write forgets what it may change before it runs, so a write that fails leaves
    // nothing stale behind.
    StoredColumn Read(const std::string& key) {
        if (_remember) {
            if (auto it = _remembered.find(key); it != _remembered.end()) return it->second;
        }
        sqlite3_stmt* s = _c.select.get();
        StatementUse use(s);
        Check(BindText(s, 1, key), SQLITE_OK);
        const int code = sqlite3_step(s);
        if (code != SQLITE_DONE) Check(code, SQLITE_ROW);
        StoredColumn v;
        if (code == SQLITE_ROW) {
            v.type = sqlite3_column_type(s, 0);
            if (v.type == SQLITE_INTEGER) v.integer = sqlite3_column_int64(s, 0);
            if (v.type == SQLITE_FLOAT) v.real = sqlite3_column_double(s, 0);
            if (v.type == SQLITE_TEXT) v.text = ColumnText(s, 0).value_or("");
        }
        if (_remember) _remembered.insert_or_assign(key, v);
        return v;
    }

    template <class Bind>
    void Write(const std::string& key, Bind bindValue) {
        _remembered.erase(key);
        sqlite3_stmt* s = _c.upsert.get();
        StatementUse use(s);
        Check(BindText(s, 1, key), SQLITE_OK);
        Check(bindValue(s), SQLITE_OK);
        Check(sqlite3_step(s), SQLITE_DONE);
    }

    void Check(int code, int expected) const {
        if (code == expected) return;
        if (!_readOnlyWhy.empty() && (code & 0xff) == SQLITE_READONLY)
            throw StoreError("preference store: " + _readOnlyWhy);
        throw StoreError("preference store: " + FailureText(_c.db.get(), code, _file));
    }

    Connection _c;
    bool _remember;
    std::filesystem::path _file;
    std::string _readOnlyWhy;
    std::unordered_map<std::string, StoredColumn> _remembered;
};

}  // namespace

std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::filesystem::path& file, std::ostream& messages,
                                               StoreSharing sharing) {
    auto cannotOpen = [&](const std::string& why) {
        SayOneLine(messages, "rollway: cannot keep preferences in " + file.string() + " (" + why +
                                 "); nothing will be saved this run");
        return nullptr;
    };

    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    if (error) return cannotOpen(error.message());

    // A folder, a link or a device where the store keeps a file holds no store: it is moved aside as it
    // is, never followed out of the data folder. In the main file's place it takes its logs with it.
    if (const auto what = NotAPlainFile(file)) {
        const auto aside = SetAside(file);
        if (!aside) return cannotOpen("it is " + *what + ", and it could not be renamed");
        SayOneLine(messages, "rollway: " + file.string() + " is " + *what +
                                 ", not a preference store; it was kept as " + aside->string() +
                                 " and a new store was started");
    }
    for (const char* suffix : SIDE_FILES) {
        const std::filesystem::path side = file.string() + suffix;
        const auto what = NotAPlainFile(side);
        if (!what) continue;
        const std::filesystem::path aside = MoveAside(side);
        if (aside.empty())
            return cannotOpen(side.string() + " is " + *what + ", and it could not be renamed");
        SayOneLine(messages, "rollway: " + side.string() + " is " + *what +
                                 ", not the preference store's log; it was kept as " + aside.string());
    }

    Connection connection;
    auto problem = Connect(file, connection, Access::WRITE);
    if (problem && problem->failure == OpenFailure::UNREADABLE) {
        connection = Connection{};  // close the file before moving it
        const auto aside = SetAside(file);
        if (!aside) return cannotOpen("unreadable, and it could not be renamed");
        SayOneLine(messages, "rollway: the preference store " + file.string() + " could not be read (" +
                                 problem->why + "); it was kept as " + aside->string() +
                                 " and a new one was started");
        problem = Connect(file, connection, Access::WRITE);
    }
    // A place that cannot be written, or a full disk, still gives what was saved there.
    if (problem && problem->failure == OpenFailure::UNUSABLE &&
        (problem->why == DISK_FULL || WhyNotWritable(file)) &&
        std::filesystem::is_regular_file(std::filesystem::symlink_status(file, error))) {
        connection = Connection{};
        if (!Connect(file, connection, Access::READ)) {
            SayOneLine(messages, "rollway: " + problem->why + ": the preferences saved in " + file.string() +
                                     " are read, but nothing will be saved this run");
            return std::make_unique<SqliteKeyValueStore>(std::move(connection), sharing, file, problem->why);
        }
    }
    if (problem) return cannotOpen(problem->why);
    return std::make_unique<SqliteKeyValueStore>(std::move(connection), sharing, file);
}

}  // namespace rw

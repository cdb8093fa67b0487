#include "engine/storage/player_prefs.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include <climits>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/storage/files.h"
#include "engine/storage/storage_faults.h"

namespace Torvane::Engine {

namespace fs = std::filesystem;

namespace {

// WAL with synchronous=FULL: each commit is appended to the log and fsynced before the write
// returns. NORMAL would already survive a killed process (the log is in the OS cache), but a
// power cut or OS crash could drop the last commits; the game writes a handful of keys per
// match, so the fsync costs nothing that matters.
constexpr const char* kJournal[] = {
    "PRAGMA journal_mode=WAL",
    "PRAGMA synchronous=FULL",
};
constexpr const char* kTables[] = {
    // No declared type on `value`: integers stay INTEGER and strings stay TEXT, so "5" and 5
    // are different values and a type mismatch reads as the default.
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
    // Files written in a batch: committed here with the batch, then written out and removed.
    "CREATE TABLE IF NOT EXISTS pending_files (path TEXT PRIMARY KEY NOT NULL, bytes BLOB NOT NULL) WITHOUT ROWID",
};

struct Store {
    sqlite3* db = nullptr;
    fs::path file;    // empty: in memory
    fs::path origin;  // the file a memory store was read from, if any
    bool writeFaultReported = false;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* eraseAll = nullptr;
    sqlite3_stmt* pendingGet = nullptr;
    sqlite3_stmt* pendingPut = nullptr;
    sqlite3_stmt* pendingAll = nullptr;
    sqlite3_stmt* pendingErase = nullptr;

    ~Store() {
        for (sqlite3_stmt* s : {get, set, erase, eraseAll, pendingGet, pendingPut, pendingAll, pendingErase})
            sqlite3_finalize(s);
        sqlite3_close_v2(db);
    }
    std::string Name() const {
        if (!file.empty()) return file.string();
        return origin.empty() ? std::string("(memory)") : origin.string() + " (read into memory)";
    }
};

struct OpenFailure {
    int code = SQLITE_OK;
    std::string message;
};

struct PrefsState {
    std::mutex mutex;
    std::unique_ptr<Store> store;
    unsigned long generation = 0;  // changes whenever the store is closed
    int depth = 0;                 // open batches
    bool begun = false;            // the outermost batch's transaction is open
    bool doomed = false;           // a write of the open batch failed: it stores nothing
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

// Failures that mean the file itself is bad. Busy, full, read-only, permission, cannot open
// and I/O errors say nothing about the file: it stays where it is.
bool IsDamage(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_ERROR: return true;
        default: return false;
    }
}

std::string Plain(int code, const std::string& message) {
    switch (code & 0xff) {
        case SQLITE_FULL: return "the disk is full (" + message + ")";
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN: return "it cannot be written here (" + message + ")";
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "another program holds it (" + message + ")";
        case SQLITE_IOERR: return "the disk reported an error (" + message + ")";
        default: return message;
    }
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Reads a store that cannot be opened for writing into `into`, without touching it: opened as
// immutable, which needs neither a lock nor the log's shared-memory file. Commits still in its
// log (after a kill) are not seen; they stay in the file for the next start.
int CopyInto(sqlite3* into, const fs::path& file, std::string& message) {
    std::string uri = "file:";
    for (char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        else uri += c;
    }
    uri += "?immutable=1";
    sqlite3* source = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                             StorageFaults::VfsName());
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(into, "main", source, "main");
        if (!backup) {
            rc = sqlite3_errcode(into);
            message = sqlite3_errmsg(into);
        } else {
            rc = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
    }
    if (rc != SQLITE_OK && message.empty()) message = source ? sqlite3_errmsg(source) : sqlite3_errstr(rc);
    sqlite3_close_v2(source);
    return rc;
}

// `exclusive`: the file alone, without the log's shared-memory file (which a full disk or a
// failing disk may refuse), keeping other programs out while it is open.
std::unique_ptr<Store> OpenAt(const fs::path& file, OpenFailure& failure, const fs::path* copyFrom = nullptr,
                              bool exclusive = false) {
    auto store = std::make_unique<Store>();
    store->file = file;
    const std::string name = file.empty() ? std::string(":memory:") : file.string();
    int rc = sqlite3_open_v2(name.c_str(), &store->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             file.empty() ? nullptr : StorageFaults::VfsName());
    auto fail = [&](int code) {
        failure.code = code;
        failure.message = store->db ? sqlite3_errmsg(store->db) : sqlite3_errstr(code);
        return nullptr;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(store->db, 1);
    sqlite3_busy_timeout(store->db, 2000);
    if (copyFrom) {
        std::string message;
        if ((rc = CopyInto(store->db, *copyFrom, message)) != SQLITE_OK) {
            failure.code = rc;
            failure.message = message;
            return nullptr;
        }
        store->origin = *copyFrom;
    }
    if (exclusive && (rc = Exec(store->db, "PRAGMA locking_mode=EXCLUSIVE")) != SQLITE_OK) return fail(rc);
    if (!file.empty())
        for (const char* sql : kJournal)
            if ((rc = Exec(store->db, sql)) != SQLITE_OK) return fail(rc);
    for (const char* sql : kTables)
        if ((rc = Exec(store->db, sql)) != SQLITE_OK) return fail(rc);

    sqlite3_stmt* check = nullptr;
    if ((rc = sqlite3_prepare_v2(store->db, "PRAGMA quick_check", -1, &check, nullptr)) != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(check);
    std::string verdict =
        rc == SQLITE_ROW && sqlite3_column_text(check, 0) ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : "";
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return fail(rc);
    if (verdict != "ok") {
        failure.code = SQLITE_CORRUPT;
        failure.message = "integrity check failed: " + verdict;
        return nullptr;
    }

    struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&store->get, "SELECT value FROM prefs WHERE key = ?1"},
        {&store->set, "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&store->erase, "DELETE FROM prefs WHERE key = ?1"},
        {&store->eraseAll, "DELETE FROM prefs"},
        {&store->pendingGet, "SELECT bytes FROM pending_files WHERE path = ?1"},
        {&store->pendingPut,
         "INSERT INTO pending_files (path, bytes) VALUES (?1, ?2) ON CONFLICT (path) DO UPDATE SET bytes = excluded.bytes"},
        {&store->pendingAll, "SELECT path, bytes FROM pending_files ORDER BY path"},
        {&store->pendingErase, "DELETE FROM pending_files WHERE path = ?1 AND bytes = ?2"},
    };
    for (auto& s : statements)
        if ((rc = sqlite3_prepare_v2(store->db, s.sql, -1, s.stmt, nullptr)) != SQLITE_OK) return fail(rc);
    return store;
}

// Never deletes: the damaged file and its log go aside, side by side under one new name.
void MoveDamaged(const fs::path& file, const std::string& reason) {
    std::optional<fs::path> moved = Files::MoveAside(file, "damaged");
    if (!moved) {
        Debug::LogError("PlayerPrefs: the preference store \"{}\" is damaged ({}) and could not be moved aside",
                        file.string(), reason);
        return;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path side = file;
        side += suffix;
        if (!Files::Exists(side)) continue;
        fs::path target = *moved;
        target += suffix;
        std::error_code ec;
        fs::rename(side, target, ec);
        if (ec) Debug::LogError("PlayerPrefs: cannot move \"{}\" aside: {}", side.string(), ec.message());
    }
    Debug::LogError("PlayerPrefs: the preference store \"{}\" is damaged ({}); moved it to \"{}\" and started a fresh store",
                    file.string(), reason, moved->string());
}

// SQLite deletes the write-ahead log of a file it does not recognise (and of an empty one), so
// such a file and its log are moved aside before SQLite ever sees them.
std::optional<std::string> ForeignFileFault(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    const auto size = fs::file_size(file, ec);
    if (ec) return std::nullopt;
    if (size == 0) {
        fs::path wal = file;
        wal += "-wal";
        if (fs::is_regular_file(wal, ec) && fs::file_size(wal, ec) > 0)
            return std::string("the database file is empty but its log is not");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;  // unreadable: SQLite's open reports it
    char header[16] = {};
    in.read(header, sizeof header);
    static constexpr std::string_view kMagic{"SQLite format 3\0", 16};
    if (size < 100 || in.gcount() != sizeof header || std::string_view(header, sizeof header) != kMagic)
        return std::string("file is not a database");
    return std::nullopt;
}

// Writes out the files a committed batch left in the store; each one written is removed from
// it. A file that cannot be written stays pending (readers take it from the store).
void ApplyPendingFiles(Store& store) {
    struct Pending {
        std::string path, bytes;
    };
    std::vector<Pending> pending;
    while (sqlite3_step(store.pendingAll) == SQLITE_ROW) {
        const auto* path = reinterpret_cast<const char*>(sqlite3_column_text(store.pendingAll, 0));
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(store.pendingAll, 1));
        pending.push_back({path ? path : "",
                           std::string(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(store.pendingAll, 1)))});
    }
    sqlite3_reset(store.pendingAll);
    for (const Pending& p : pending) {
        if (!Files::WriteAtomic(p.path, p.bytes)) continue;
        sqlite3_bind_text(store.pendingErase, 1, p.path.data(), static_cast<int>(p.path.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(store.pendingErase, 2, p.bytes.data(), static_cast<int>(p.bytes.size()), SQLITE_TRANSIENT);
        sqlite3_step(store.pendingErase);
        sqlite3_reset(store.pendingErase);
        sqlite3_clear_bindings(store.pendingErase);
    }
}

std::unique_ptr<Store> OpenStore() {
    const fs::path file = fs::path(Application::persistentDataPath()) / PlayerPrefs::kFileName;
    if (std::optional<std::string> fault = ForeignFileFault(file)) MoveDamaged(file, *fault);
    OpenFailure failure;
    if (auto store = OpenAt(file, failure)) {
        ApplyPendingFiles(*store);
        return store;
    }
    if (IsDamage(failure.code) && Files::Exists(file)) {
        MoveDamaged(file, failure.message);
        if (auto store = OpenAt(file, failure)) return store;
    }
    // Not damage (or a fresh file could not be made either): the file stays untouched and the
    // game runs on with what it holds, in the file itself when only its shared memory failed.
    if (Files::Exists(file) && !IsDamage(failure.code)) {
        OpenFailure exclusiveFailure;
        if (auto store = OpenAt(file, exclusiveFailure, nullptr, true)) {
            Debug::LogError("PlayerPrefs: the preference store \"{}\" cannot be used as usual: {}. It is kept as it "
                            "is and the game goes on with what it holds; changes are kept only once it can be "
                            "written again",
                            file.string(), Plain(failure.code, failure.message));
            store->writeFaultReported = true;
            return store;
        }
        OpenFailure copyFailure;
        if (auto store = OpenAt({}, copyFailure, &file)) {
            Debug::LogError("PlayerPrefs: cannot write the preference store \"{}\": {}. It is kept as it is and the "
                            "game goes on with what it holds, but nothing that changes from now on is kept",
                            file.string(), Plain(failure.code, failure.message));
            store->writeFaultReported = true;
            return store;
        }
        Debug::LogError("PlayerPrefs: cannot read the preference store \"{}\": {}. It is kept as it is; the game "
                        "goes on with default preferences, and nothing that changes is kept",
                        file.string(), Plain(copyFailure.code, copyFailure.message));
    } else {
        Debug::LogError("PlayerPrefs: cannot open the preference store \"{}\": {}; preferences stay in memory until "
                        "the game closes",
                        file.string(), Plain(failure.code, failure.message));
    }
    OpenFailure memoryFailure;
    auto store = OpenAt({}, memoryFailure);
    if (store) store->writeFaultReported = true;
    return store;
}

Store* Current() {
    PrefsState& s = State();
    if (!s.store) s.store = OpenStore();
    return s.store.get();
}

class Bound {
public:
    explicit Bound(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~Bound() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    Bound(const Bound&) = delete;
    Bound& operator=(const Bound&) = delete;
    Bound& Text(int index, std::string_view text) {
        // A null pointer would bind SQL NULL; an empty key is still a key.
        sqlite3_bind_text(stmt_, index, text.data() ? text.data() : "", static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Bound& Blob(int index, std::string_view bytes) {
        sqlite3_bind_blob(stmt_, index, bytes.data() ? bytes.data() : "", static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Bound& Int(int index, sqlite3_int64 value) {
        sqlite3_bind_int64(stmt_, index, value);
        return *this;
    }
    int Step() { return sqlite3_step(stmt_); }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_;
};

// Runs `op` (which returns an SQLite result code) on the open store. Damage is caught when the
// store opens (its integrity is checked then); damage found later is logged and the file left
// alone until the next start moves it aside. A write that fails for want of space, permission
// or a working disk is said once, in plain words, until a write succeeds again; inside a batch
// it dooms the batch, and the batch's later writes are not even tried.
template <class Op>
int Run(std::string_view what, std::string_view key, bool write, Op&& op) {
    PrefsState& s = State();
    Store* store = Current();
    if (!store) return SQLITE_CANTOPEN;
    if (write && s.depth > 0 && s.doomed) return SQLITE_ABORT;
    int rc = op(*store);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
        if (write) store->writeFaultReported = false;
        return rc;
    }
    if (write && s.depth > 0) s.doomed = true;
    if (!write || IsDamage(rc)) {
        Debug::LogError("PlayerPrefs: {}(\"{}\") failed on \"{}\": {}", what, key, store->Name(), sqlite3_errmsg(store->db));
    } else if (!store->writeFaultReported) {
        store->writeFaultReported = true;
        Debug::LogError("PlayerPrefs: cannot store \"{}\" in \"{}\": {}. The game goes on, but changes are not kept "
                        "until the store can be written again",
                        key, store->Name(), Plain(rc, sqlite3_errmsg(store->db)));
    }
    return rc;
}

struct Value {
    int type = SQLITE_NULL;
    sqlite3_int64 integer = 0;
    std::string text;
};

std::optional<Value> Read(std::string_view what, std::string_view key) {
    std::optional<Value> out;
    Run(what, key, false, [&](Store& s) {
        out.reset();
        Bound b(s.get);
        int rc = b.Text(1, key).Step();
        if (rc == SQLITE_ROW) {
            Value v;
            v.type = sqlite3_column_type(s.get, 0);
            if (v.type == SQLITE_INTEGER) v.integer = sqlite3_column_int64(s.get, 0);
            if (v.type == SQLITE_TEXT) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get, 0));
                v.text.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s.get, 0)));
            }
            out = std::move(v);
        }
        return rc;
    });
    return out;
}

}  // namespace

bool PlayerPrefs::HasKey(std::string_view key) {
    std::lock_guard lock(State().mutex);
    return Read("HasKey", key).has_value();
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    std::lock_guard lock(State().mutex);
    std::optional<Value> v = Read("GetInt", key);
    if (!v || v->type != SQLITE_INTEGER || v->integer < INT_MIN || v->integer > INT_MAX) return defaultValue;
    return static_cast<int>(v->integer);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::lock_guard lock(State().mutex);
    std::optional<Value> v = Read("GetString", key);
    if (!v || v->type != SQLITE_TEXT) return std::string(defaultValue);
    return std::move(v->text);
}

bool PlayerPrefs::SetInt(std::string_view key, int value) {
    std::lock_guard lock(State().mutex);
    return Run("SetInt", key, true, [&](Store& s) { return Bound(s.set).Text(1, key).Int(2, value).Step(); }) ==
           SQLITE_DONE;
}

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(State().mutex);
    return Run("SetString", key, true, [&](Store& s) { return Bound(s.set).Text(1, key).Text(2, value).Step(); }) ==
           SQLITE_DONE;
}

bool PlayerPrefs::DeleteKey(std::string_view key) {
    std::lock_guard lock(State().mutex);
    return Run("DeleteKey", key, true, [&](Store& s) { return Bound(s.erase).Text(1, key).Step(); }) == SQLITE_DONE;
}

bool PlayerPrefs::DeleteAll() {
    std::lock_guard lock(State().mutex);
    return Run("DeleteAll", "", true, [&](Store& s) { return Bound(s.eraseAll).Step(); }) == SQLITE_DONE;
}

PlayerPrefs::Batch::Batch() {
    std::lock_guard lock(State().mutex);
    PrefsState& s = State();
    Store* store = Current();
    generation_ = s.generation;
    if (s.depth++ > 0) return;
    s.doomed = false;
    const int rc = store ? Exec(store->db, "BEGIN IMMEDIATE") : SQLITE_CANTOPEN;
    s.begun = rc == SQLITE_OK;
    if (!s.begun) {
        s.doomed = true;
        Debug::LogError("PlayerPrefs: cannot begin a batch of changes in \"{}\": {}; none of it will be kept",
                        store ? store->Name() : std::string("(none)"),
                        Plain(rc, store ? sqlite3_errmsg(store->db) : sqlite3_errstr(rc)));
    }
}

PlayerPrefs::Batch::~Batch() {
    if (done_) return;
    std::lock_guard lock(State().mutex);
    PrefsState& s = State();
    if (s.depth == 0) return;
    if (--s.depth > 0) {
        s.doomed = true;  // a part of the result was abandoned: the whole result goes
        return;
    }
    if (s.begun && generation_ == s.generation && s.store) Exec(s.store->db, "ROLLBACK");
    s.begun = false;
    s.doomed = false;
}

bool PlayerPrefs::Batch::Commit() {
    if (done_) return false;
    done_ = true;
    std::lock_guard lock(State().mutex);
    PrefsState& s = State();
    if (s.depth == 0) return false;
    if (--s.depth > 0) return !s.doomed;
    const bool sameStore = generation_ == s.generation && s.store;
    bool ok = sameStore && s.begun && !s.doomed && Exec(s.store->db, "COMMIT") == SQLITE_OK;
    if (!ok && sameStore && s.begun) {
        if (!s.doomed && !s.store->writeFaultReported)
            Debug::LogError("PlayerPrefs: a batch of changes could not be stored in \"{}\": {}; none of it was kept. "
                            "The game goes on, but changes are not kept until the store can be written again",
                            s.store->Name(), Plain(sqlite3_errcode(s.store->db), sqlite3_errmsg(s.store->db)));
        s.store->writeFaultReported = true;
        if (!sqlite3_get_autocommit(s.store->db)) Exec(s.store->db, "ROLLBACK");
    }
    s.begun = false;
    s.doomed = false;
    if (ok) ApplyPendingFiles(*s.store);
    return ok;
}

bool PlayerPrefs::InBatch() {
    std::lock_guard lock(State().mutex);
    return State().depth > 0;
}

bool PlayerPrefs::WriteFile(const fs::path& path, std::string_view bytes) {
    if (!InBatch()) {
        // Without a store file there is no journal to keep the contents in: write directly.
        if (!Persistent()) return Files::WriteAtomic(path, bytes);
        Batch own;
        return WriteFile(path, bytes) && own.Commit();
    }
    std::lock_guard lock(State().mutex);
    const std::string name = path.string();
    return Run("WriteFile", name, true, [&](Store& s) {
               return Bound(s.pendingPut).Text(1, name).Blob(2, bytes).Step();
           }) == SQLITE_DONE;
}

std::optional<std::string> PlayerPrefs::PendingFile(const fs::path& path) {
    std::lock_guard lock(State().mutex);
    std::optional<std::string> out;
    const std::string name = path.string();
    Run("PendingFile", name, false, [&](Store& s) {
        Bound b(s.pendingGet);
        int rc = b.Text(1, name).Step();
        if (rc == SQLITE_ROW) {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s.pendingGet, 0));
            out.emplace(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(s.pendingGet, 0)));
        }
        return rc;
    });
    return out;
}

void PlayerPrefs::Save() {
    std::lock_guard lock(State().mutex);
    if (Store* store = Current(); store && State().depth == 0)
        sqlite3_wal_checkpoint_v2(store->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void PlayerPrefs::Close() {
    std::lock_guard lock(State().mutex);
    PrefsState& s = State();
    // An open batch loses its transaction with the connection; it will store nothing.
    if (s.depth > 0) s.doomed = true;
    s.begun = false;
    ++s.generation;
    s.store.reset();
}

fs::path PlayerPrefs::FilePath() {
    std::lock_guard lock(State().mutex);
    Store* store = Current();
    return store ? store->file : fs::path();
}

bool PlayerPrefs::Persistent() {
    std::lock_guard lock(State().mutex);
    Store* store = Current();
    return store && !store->file.empty();
}

}  // namespace Torvane::Engine

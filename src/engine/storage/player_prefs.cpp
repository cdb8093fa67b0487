#include "engine/storage/player_prefs.h"

#include <sqlite3.h>

#include <climits>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/storage/files.h"

namespace Torvane::Engine {

namespace fs = std::filesystem;

namespace {

// WAL with synchronous=FULL: each commit is appended to the log and fsynced before the write
// returns. NORMAL would already survive a killed process (the log is in the OS cache), but a
// power cut or OS crash could drop the last commits; the game writes a handful of keys per
// match, so the fsync costs nothing that matters.
constexpr const char* kSetup[] = {
    "PRAGMA journal_mode=WAL",
    "PRAGMA synchronous=FULL",
    // No declared type on `value`: integers stay INTEGER and strings stay TEXT, so "5" and 5
    // are different values and a type mismatch reads as the default.
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
};

struct Store {
    sqlite3* db = nullptr;
    fs::path file;  // empty: in memory
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* eraseAll = nullptr;

    ~Store() {
        for (sqlite3_stmt* s : {get, set, erase, eraseAll}) sqlite3_finalize(s);
        sqlite3_close_v2(db);
    }
    std::string Name() const { return file.empty() ? std::string("(memory)") : file.string(); }
};

struct OpenFailure {
    int code = SQLITE_OK;
    std::string message;
};

struct PrefsState {
    std::mutex mutex;
    std::unique_ptr<Store> store;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

// Failures that mean the file itself is bad, as opposed to busy, full or read-only.
bool IsDamage(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:
        case SQLITE_PERM: return true;
        default: return false;
    }
}

std::unique_ptr<Store> OpenAt(const fs::path& file, OpenFailure& failure) {
    auto store = std::make_unique<Store>();
    store->file = file;
    const std::string name = file.empty() ? std::string(":memory:") : file.string();
    int rc = sqlite3_open_v2(name.c_str(), &store->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    auto fail = [&](int code) {
        failure.code = code;
        failure.message = store->db ? sqlite3_errmsg(store->db) : sqlite3_errstr(code);
        return nullptr;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(store->db, 1);
    sqlite3_busy_timeout(store->db, 2000);
    for (const char* sql : kSetup)
        if ((rc = sqlite3_exec(store->db, sql, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);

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

std::unique_ptr<Store> OpenStore() {
    const fs::path file = fs::path(Application::persistentDataPath()) / PlayerPrefs::kFileName;
    if (std::optional<std::string> fault = ForeignFileFault(file)) MoveDamaged(file, *fault);
    OpenFailure failure;
    if (auto store = OpenAt(file, failure)) return store;
    if (IsDamage(failure.code) && Files::Exists(file)) {
        MoveDamaged(file, failure.message);
        if (auto store = OpenAt(file, failure)) return store;
    }
    Debug::LogError("PlayerPrefs: cannot open the preference store \"{}\": {}; preferences stay in memory until the "
                    "game closes",
                    file.string(), failure.message);
    OpenFailure memoryFailure;
    return OpenAt({}, memoryFailure);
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
// alone until the next start moves it aside.
template <class Op>
int Run(std::string_view what, std::string_view key, Op&& op) {
    Store* store = Current();
    if (!store) return SQLITE_CANTOPEN;
    int rc = op(*store);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        Debug::LogError("PlayerPrefs: {}(\"{}\") failed on \"{}\": {}", what, key, store->Name(), sqlite3_errmsg(store->db));
    return rc;
}

struct Value {
    int type = SQLITE_NULL;
    sqlite3_int64 integer = 0;
    std::string text;
};

std::optional<Value> Read(std::string_view what, std::string_view key) {
    std::optional<Value> out;
    Run(what, key, [&](Store& s) {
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
    return Run("SetInt", key, [&](Store& s) { return Bound(s.set).Text(1, key).Int(2, value).Step(); }) == SQLITE_DONE;
}

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(State().mutex);
    return Run("SetString", key, [&](Store& s) { return Bound(s.set).Text(1, key).Text(2, value).Step(); }) ==
           SQLITE_DONE;
}

bool PlayerPrefs::DeleteKey(std::string_view key) {
    std::lock_guard lock(State().mutex);
    return Run("DeleteKey", key, [&](Store& s) { return Bound(s.erase).Text(1, key).Step(); }) == SQLITE_DONE;
}

bool PlayerPrefs::DeleteAll() {
    std::lock_guard lock(State().mutex);
    return Run("DeleteAll", "", [&](Store& s) { return Bound(s.eraseAll).Step(); }) == SQLITE_DONE;
}

void PlayerPrefs::Save() {
    std::lock_guard lock(State().mutex);
    if (Store* store = Current()) sqlite3_wal_checkpoint_v2(store->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void PlayerPrefs::Close() {
    std::lock_guard lock(State().mutex);
    State().store.reset();
}

fs::path PlayerPrefs::FilePath() {
    std::lock_guard lock(State().mutex);
    Store* store = Current();
    return store ? store->file : fs::path();
}

}  // namespace Torvane::Engine

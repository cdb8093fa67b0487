/*
 * Puts chosen storage failures in the way of writes, so that callers meet a full disk, an I/O
 * error, a read-only folder or a sudden kill at a set moment. One configuration, taken from the
 * environment or set in code, and one write counter drive it all. SQLite reaches them through a
 * VFS that wraps the default one: Open builds a wrapped file, Write and ShmMap ask for a fault
 * first, and the other file calls mostly pass straight on. Code outside SQLite can ask the same
 * two Before functions directly and shares the same counter.
 */
#include "engine/storage/storage_faults.h"

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace Torvane::Engine {

namespace {

struct Config {
    StorageFaults::Kind kind = StorageFaults::Kind::None;
    // Counts from 1: the first write that fails.
    long at = 1;
};

// "full@3" gives Full from the third write on, and "full" alone fails from the first. An unknown
// name leaves the kind at None.
Config FromEnvironment() {
    Config config;
    const char* text = std::getenv("TORVANE_STORAGE_FAULT");
    if (!text || !*text) return config;
    const std::string value(text);
    const std::string name = value.substr(0, value.find('@'));
    if (name == "kill") config.kind = StorageFaults::Kind::Kill;
    else if (name == "full") config.kind = StorageFaults::Kind::Full;
    else if (name == "ioerr") config.kind = StorageFaults::Kind::IoError;
    else if (name == "readonly") config.kind = StorageFaults::Kind::ReadOnly;
    if (const auto at = value.find('@'); at != std::string::npos) config.at = std::atol(value.c_str() + at + 1);
    // std::atol yields 0 for text that isn't a number, so "full@x" also ends up at 1.
    if (config.at < 1) config.at = 1;
    return config;
}

std::mutex& Guard() {
    static std::mutex mutex;
    return mutex;
}

// Callers must hold Guard() while they use the returned reference.
Config& Current() {
    static Config config = FromEnvironment();
    return config;
}

// Atomic because BeforeWrite increments it after letting go of the lock.
std::atomic<long>& Count() {
    static std::atomic<long> count{0};
    return count;
}

// EIO takes the default branch, so the caller picks the I/O error code that fits its operation.
int ToSqlite(int error, int writeCode) {
    switch (error) {
        case ENOSPC: return SQLITE_FULL;
        case EROFS: return SQLITE_READONLY;
        default: return writeCode;
    }
}

// A VFS over the default one; each file wraps the default VFS's file.
struct FaultFile {
    // Must stay the first member: SQLite holds a pointer to it, and the wrappers cast that pointer
    // back to FaultFile.
    sqlite3_file base;
    // Points just past this struct, into the same block that SQLite allocates; it is never freed
    // on its own.
    sqlite3_file* real;
};

sqlite3_vfs* Real() { return static_cast<sqlite3_vfs*>(sqlite3_vfs_find(nullptr)); }
sqlite3_file* R(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f)->real; }

int Close(sqlite3_file* f) {
    int rc = R(f)->pMethods ? R(f)->pMethods->xClose(R(f)) : SQLITE_OK;
    // Null methods tell SQLite that the handle is no longer open.
    f->pMethods = nullptr;
    return rc;
}
int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return R(f)->pMethods->xRead(R(f), b, n, o); }
// The fault is decided before the real write, so a refused write leaves no partial bytes behind.
int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    if (int error = StorageFaults::BeforeWrite()) return ToSqlite(error, SQLITE_IOERR_WRITE);
    return R(f)->pMethods->xWrite(R(f), b, n, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return R(f)->pMethods->xTruncate(R(f), size); }
int Sync(sqlite3_file* f, int flags) { return R(f)->pMethods->xSync(R(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return R(f)->pMethods->xFileSize(R(f), size); }
int Lock(sqlite3_file* f, int l) { return R(f)->pMethods->xLock(R(f), l); }
int Unlock(sqlite3_file* f, int l) { return R(f)->pMethods->xUnlock(R(f), l); }
int CheckReserved(sqlite3_file* f, int* out) { return R(f)->pMethods->xCheckReservedLock(R(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return R(f)->pMethods->xFileControl(R(f), op, arg); }
int SectorSize(sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); }
// Each call with `extend` set counts as one write. The open check goes first because BeforeWrite
// also fails under ReadOnly, and the result would then be a size error instead of SQLITE_CANTOPEN.
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    // Growing the shared memory writes its file: the first thing a full disk refuses.
    if (extend) {
        if (StorageFaults::BeforeOpenForWrite()) return SQLITE_CANTOPEN;
        if (StorageFaults::BeforeWrite()) return SQLITE_IOERR_SHMSIZE;
    }
    return R(f)->pMethods->xShmMap(R(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return R(f)->pMethods->xShmLock(R(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); }
int ShmUnmap(sqlite3_file* f, int del) { return R(f)->pMethods->xShmUnmap(R(f), del); }
int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** out) {
    *out = nullptr;  // no memory mapping through the fault layer: every read is a read
    (void)f, (void)o, (void)n;
    return SQLITE_OK;
}
// Fetch hands out no mapping, so there is nothing to release.
int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

// Filled by position, so the order must match sqlite3_io_methods. Version 3 is the one that
// includes Fetch and Unfetch.
const sqlite3_io_methods kMethods = {3,        Close,      Read,     Write,         Truncate,    Sync,
                                     FileSize, Lock,       Unlock,   CheckReserved, FileControl, SectorSize,
                                     DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch};

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<FaultFile*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    // SQLite calls xClose even after a failed open if the methods are set, so they stay null until
    // the real open succeeds.
    file->base.pMethods = nullptr;
    if ((flags & SQLITE_OPEN_READWRITE) && StorageFaults::BeforeOpenForWrite()) {
        // As the default VFS does without write permission: the database opens read-only,
        // its log and temporary files cannot be created.
        if (!(flags & SQLITE_OPEN_MAIN_DB)) return SQLITE_CANTOPEN;
        // SQLITE_OPEN_CREATE is only valid together with read-write, so both flags go. The real
        // open then reports read-only through `outFlags`.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
    int rc = real->xOpen(real, name, file->real, flags, outFlags);
    if (rc == SQLITE_OK) file->base.pMethods = &kMethods;
    else file->real->pMethods = nullptr;
    return rc;
}

// Passes the default VFS as the first argument, not the wrapper, because its functions expect
// their own object there.
#define FORWARD(ret, Name, params, args) \
    ret Name params {                    \
        auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData); \
        return real->x##Name args;       \
    }
FORWARD(int, Delete, (sqlite3_vfs * vfs, const char* n, int sync), (real, n, sync))
FORWARD(int, Access, (sqlite3_vfs * vfs, const char* n, int flags, int* out), (real, n, flags, out))
FORWARD(int, FullPathname, (sqlite3_vfs * vfs, const char* n, int size, char* out), (real, n, size, out))
FORWARD(void*, DlOpen, (sqlite3_vfs * vfs, const char* n), (real, n))
FORWARD(int, Randomness, (sqlite3_vfs * vfs, int n, char* out), (real, n, out))
FORWARD(int, Sleep, (sqlite3_vfs * vfs, int us), (real, us))
FORWARD(int, CurrentTime, (sqlite3_vfs * vfs, double* out), (real, out))
FORWARD(int, GetLastError, (sqlite3_vfs * vfs, int n, char* out), (real, n, out))
FORWARD(int, CurrentTimeInt64, (sqlite3_vfs * vfs, sqlite3_int64* out), (real, out))
#undef FORWARD
void DlError(sqlite3_vfs* vfs, int n, char* out) {
    auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
    real->xDlError(real, n, out);
}
// Returns a function pointer, a declarator that the shape of FORWARD can't express.
void (*DlSym(sqlite3_vfs* vfs, void* h, const char* s))(void) {
    auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
    return real->xDlSym(real, h, s);
}
void DlClose(sqlite3_vfs* vfs, void* h) {
    auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
    real->xDlClose(real, h);
}

constexpr const char* kVfsName = "torvane-faults";

}  // namespace

// Replaces the configuration and restarts the count together, so `n` is counted from this call.
// Values below 1 become 1.
void StorageFaults::Set(Kind kind, long n) {
    std::lock_guard lock(Guard());
    Current() = Config{kind, n < 1 ? 1 : n};
    Count() = 0;
}

void StorageFaults::Reset() {
    std::lock_guard lock(Guard());
    // Parses the variable again, which discards whatever Set had put in place.
    Current() = FromEnvironment();
    Count() = 0;
}

StorageFaults::Kind StorageFaults::kind() {
    std::lock_guard lock(Guard());
    return Current().kind;
}

// Works on a copy of the configuration, so the lock isn't held while the fault is carried out.
int StorageFaults::BeforeWrite() {
    Config config;
    {
        std::lock_guard lock(Guard());
        config = Current();
    }
    // Neither kind touches the counter: None lets every write through, ReadOnly refuses every one.
    if (config.kind == Kind::None || config.kind == Kind::ReadOnly)
        return config.kind == Kind::ReadOnly ? EROFS : 0;
    const long n = ++Count();
    // With `at` = 3, writes 1 and 2 go on and the third and later ones fail; the counter isn't
    // reset by a failure.
    if (n < config.at) return 0;
    switch (config.kind) {
        // SIGKILL can't be caught, so no handlers, destructors or buffered output run: the first n
        // - 1 writes went ahead and this one never starts.
        case Kind::Kill:
            ::kill(::getpid(), SIGKILL);
            ::_exit(137);  // not reached
        case Kind::Full: return ENOSPC;
        case Kind::IoError: return EIO;
        default: return 0;
    }
}

// Uses kind(), which takes the lock itself, so it must not be called with Guard() held. Opening
// doesn't count as a write.
int StorageFaults::BeforeOpenForWrite() { return kind() == Kind::ReadOnly ? EROFS : 0; }

const char* StorageFaults::VfsName() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Static because SQLite keeps the pointer after registration.
        static sqlite3_vfs vfs{};
        sqlite3_vfs* real = Real();
        // Version 2 adds xCurrentTimeInt64, the last callback set below.
        vfs.iVersion = 2;
        // Room for the wrapper plus the default VFS's own file, which Open places right behind it.
        vfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + real->szOsFile;
        vfs.mxPathname = real->mxPathname;
        vfs.zName = kVfsName;
        vfs.pAppData = real;
        vfs.xOpen = Open;
        vfs.xDelete = Delete;
        vfs.xAccess = Access;
        vfs.xFullPathname = FullPathname;
        vfs.xDlOpen = DlOpen;
        vfs.xDlError = DlError;
        vfs.xDlSym = DlSym;
        vfs.xDlClose = DlClose;
        vfs.xRandomness = Randomness;
        vfs.xSleep = Sleep;
        vfs.xCurrentTime = CurrentTime;
        vfs.xGetLastError = GetLastError;
        vfs.xCurrentTimeInt64 = CurrentTimeInt64;
        // The 0 keeps the default VFS as the default; only connections that ask for this one by
        // name meet the faults.
        sqlite3_vfs_register(&vfs, 0);
    });
    return kVfsName;
}

}  // namespace Torvane::Engine

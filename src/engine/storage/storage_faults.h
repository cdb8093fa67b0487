#pragma once

namespace Torvane::Engine {

/// Fault injection for the storage tests and scripts/soak: what the preference store and
/// `Files` do when a write goes wrong at a chosen moment. Off unless set by a test or by the
/// environment variable TORVANE_STORAGE_FAULT="<kind>@<n>" (read once):
/// - kill@n: the process kills itself (SIGKILL) just before its n-th write;
/// - full@n: the n-th write and every later one fail as on a full disk;
/// - ioerr@n: the same with an I/O error;
/// - readonly: nothing in the data folder can be opened for writing (n is ignored).
/// Writes counted: each write of the store's database and log, the growth of its shared
/// memory, and each file written through `Files::WriteAtomic`.
class StorageFaults {
public:
    enum class Kind { None, Kill, Full, IoError, ReadOnly };

    /// Overrides the environment (tests); the write count starts again.
    static void Set(Kind kind, long n = 1);
    /// Back to what the environment says; the write count starts again.
    static void Reset();
    static Kind kind();

    /// Counts one write. 0: go on; otherwise the errno the write fails with (ENOSPC, EIO,
    /// EROFS). A kill fault never returns.
    static int BeforeWrite();
    /// The errno opening a file for writing fails with (EROFS under readonly), else 0.
    static int BeforeOpenForWrite();

    /// The SQLite VFS that applies the faults, registered on first call: the default one,
    /// passed through while no fault is set (so a test can set one on an open store).
    static const char* VfsName();
};

}  // namespace Torvane::Engine

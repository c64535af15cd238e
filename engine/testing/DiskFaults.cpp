/*
 * Puts a layer between SQLite and its default file system that can answer calls with errors of a
 * chosen kind. The first setDiskFault call registers the layer as the default VFS, and files
 * opened through it afterwards carry its method table. Each callback reads one shared atomic
 * fault, so a change also reaches files that are already open. Calls the current fault does not
 * concern are handed to the usual VFS with the inner file.
 */
#include "engine/testing/DiskFaults.h"

#include <sqlite3.h>

#include <atomic>
#include <cerrno>

namespace engine::testing {
namespace {

// Atomic because SQLite may call in from other threads than the one setting the fault.
std::atomic<DiskFault> g_fault{DiskFault::None};
sqlite3_vfs* g_real = nullptr;
// SQLite keeps pointers to the registered VFS and to the method table, so both need static
// lifetime.
sqlite3_vfs g_layer;
sqlite3_io_methods g_methods;

DiskFault fault() { return g_fault.load(); }

// Each file of the layer holds the usual layer's file right behind it.
struct LayerFile {
    // Must stay the first member: SQLite handles the file as a sqlite3_file pointer, and the casts
    // rely on both sharing one address.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<LayerFile*>(file)->real; }
// Needs an inner file whose methods are set. open() ensures this by exposing the layer's methods
// only in that case.
const sqlite3_io_methods& methods(sqlite3_file* file) { return *real(file)->pMethods; }

// Closing is passed on under every fault, so handles are released even while the disk is failing.
int close(sqlite3_file* file) { return methods(file).xClose(real(file)); }

int read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    if (fault() == DiskFault::Failing) return SQLITE_IOERR_READ;
    return methods(file).xRead(real(file), buffer, amount, offset);
}

int write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    // A full disk refuses writes only; reading and truncating still work.
    if (fault() == DiskFault::Full) return SQLITE_FULL;
    if (fault() == DiskFault::Failing) return SQLITE_IOERR_WRITE;
    return methods(file).xWrite(real(file), buffer, amount, offset);
}

int truncate(sqlite3_file* file, sqlite3_int64 size) {
    if (fault() == DiskFault::Failing) return SQLITE_IOERR_TRUNCATE;
    return methods(file).xTruncate(real(file), size);
}

int sync(sqlite3_file* file, int flags) {
    if (fault() == DiskFault::Failing) return SQLITE_IOERR_FSYNC;
    return methods(file).xSync(real(file), flags);
}

int fileSize(sqlite3_file* file, sqlite3_int64* size) { return methods(file).xFileSize(real(file), size); }

int lock(sqlite3_file* file, int level) {
    // Only taking a lock is refused. unlock() passes through, so a lock taken before the fault was
    // set can still be released.
    if (fault() == DiskFault::Locked) return SQLITE_BUSY;
    return methods(file).xLock(real(file), level);
}

int unlock(sqlite3_file* file, int level) { return methods(file).xUnlock(real(file), level); }

int checkReservedLock(sqlite3_file* file, int* held) {
    return methods(file).xCheckReservedLock(real(file), held);
}

int fileControl(sqlite3_file* file, int op, void* arg) {
    return methods(file).xFileControl(real(file), op, arg);
}
int sectorSize(sqlite3_file* file) { return methods(file).xSectorSize(real(file)); }
int deviceCharacteristics(sqlite3_file* file) { return methods(file).xDeviceCharacteristics(real(file)); }

// The log's index lives in a shared-memory file that is made and grown on
// first use, as after every clean close: a full or failing disk refuses it.
int shmMap(sqlite3_file* file, int page, int page_size, int extend, void volatile** memory) {
    if (fault() == DiskFault::Full || fault() == DiskFault::Failing) return SQLITE_IOERR_SHMSIZE;
    return methods(file).xShmMap(real(file), page, page_size, extend, memory);
}

int shmLock(sqlite3_file* file, int offset, int count, int flags) {
    // In write-ahead log mode connections coordinate through these shared-memory locks, so
    // refusing xLock alone would not make the database look busy.
    if (fault() == DiskFault::Locked) return SQLITE_BUSY;
    return methods(file).xShmLock(real(file), offset, count, flags);
}

void shmBarrier(sqlite3_file* file) { methods(file).xShmBarrier(real(file)); }
int shmUnmap(sqlite3_file* file, int delete_flag) { return methods(file).xShmUnmap(real(file), delete_flag); }

// Memory-mapped reads would go round the faults: while one is set, pages come through read().
int fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pointer) {
    // A null pointer with SQLITE_OK tells SQLite that no mapping is available, and it falls back
    // to xRead.
    if (fault() != DiskFault::None) {
        *pointer = nullptr;
        return SQLITE_OK;
    }
    return methods(file).xFetch(real(file), offset, amount, pointer);
}

int unfetch(sqlite3_file* file, sqlite3_int64 offset, void* pointer) {
    // Not subject to faults, since pages mapped before one was set still have to be given back.
    return methods(file).xUnfetch(real(file), offset, pointer);
}

int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* out_flags) {
    auto* layered = reinterpret_cast<LayerFile*>(file);
    // Cleared before any return: SQLite calls xClose on a file with methods set, and a refused
    // open has no inner file to close.
    layered->base.pMethods = nullptr;
    layered->real = reinterpret_cast<sqlite3_file*>(layered + 1);
    layered->real->pMethods = nullptr;
    if (fault() == DiskFault::NoAccess) return SQLITE_CANTOPEN;
    // The usual VFS gets itself as first argument, not the layer, and fills the inner file that
    // lies behind LayerFile.
    const int opened = g_real->xOpen(g_real, name, layered->real, flags, out_flags);
    // SQLite closes a file whose methods are set even when the open failed.
    if (layered->real->pMethods != nullptr) layered->base.pMethods = &g_methods;
    return opened;
}

int remove(sqlite3_vfs*, const char* name, int sync_folder) {
    if (fault() == DiskFault::Failing) return SQLITE_IOERR_DELETE;
    return g_real->xDelete(g_real, name, sync_folder);
}

int access(sqlite3_vfs*, const char* name, int flags, int* result) {
    // Existence checks still get true answers under NoAccess; it is the open that fails.
    return g_real->xAccess(g_real, name, flags, result);
}

int fullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return g_real->xFullPathname(g_real, name, size, out);
}

// The system error behind the last failure, as the disk would give it.
int lastError(sqlite3_vfs*, int size, char* text) {
    switch (fault()) {
        case DiskFault::Full:
            // Only the error number is returned here; the text buffer is left untouched.
            return ENOSPC;
        case DiskFault::Failing:
            return EIO;
        case DiskFault::NoAccess:
            return EACCES;
        case DiskFault::Locked:
        case DiskFault::None:
            break;
    }
    return g_real->xGetLastError(g_real, size, text);
}

void install() {
    // Makes sure the default VFS is registered before it is looked up.
    sqlite3_initialize();
    g_real = sqlite3_vfs_find(nullptr);
    // Copying the whole struct keeps the entries not replaced below, such as time and randomness,
    // on the usual implementation.
    g_layer = *g_real;
    g_layer.pNext = nullptr;
    g_layer.zName = "duskhelm-disk-faults";
    // SQLite allocates this many bytes per file, so it must cover LayerFile plus the inner file
    // placed right after it.
    g_layer.szOsFile = static_cast<int>(sizeof(LayerFile)) + g_real->szOsFile;
    g_layer.xOpen = open;
    g_layer.xDelete = remove;
    g_layer.xAccess = access;
    g_layer.xFullPathname = fullPathname;
    g_layer.xGetLastError = lastError;
    // Version 3 tells SQLite that the shared-memory and fetch entries at the end of the table are
    // present.
    g_methods = {3,
                 close,
                 read,
                 write,
                 truncate,
                 sync,
                 fileSize,
                 lock,
                 unlock,
                 checkReservedLock,
                 fileControl,
                 sectorSize,
                 deviceCharacteristics,
                 shmMap,
                 shmLock,
                 shmBarrier,
                 shmUnmap,
                 fetch,
                 unfetch};
    // The 1 makes the layer the default. Connections opened earlier keep the VFS they were opened
    // with.
    sqlite3_vfs_register(&g_layer, 1);
}

}  // namespace

void setDiskFault(DiskFault chosen) {
    // A static local is initialised once, even with concurrent callers, so a second call cannot
    // find the layer as default and wrap it around itself.
    static const bool installed = (install(), true);
    (void)installed;
    g_fault.store(chosen);
}

}  // namespace engine::testing

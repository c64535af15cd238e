#pragma once

namespace engine::testing {

// What the disk under the store's files does, for tests of a full, failing,
// locked or forbidden disk without a small file system or root's help. The
// seam is an SQLite file layer of its own, put in as the default the first
// time a fault is set (so set DiskFault::None before opening the files a test
// means to fail); it passes everything through to the usual one until told
// otherwise, and then fails as the real disk would, with the same error codes.
enum class DiskFault {
    None,
    Full,      // writes, growth and new index pages fail for want of space
    Failing,   // reads and writes fail with an I/O error
    Locked,    // every lock is held by someone else
    NoAccess,  // no file can be opened
};

// From now on, for every store file, open or opened later.
void setDiskFault(DiskFault fault);

// Sets a fault for its lifetime, then puts the disk right again.
class DiskFaultScope {
public:
    explicit DiskFaultScope(DiskFault fault) { setDiskFault(fault); }
    ~DiskFaultScope() { setDiskFault(DiskFault::None); }
    DiskFaultScope(const DiskFaultScope&) = delete;
    DiskFaultScope& operator=(const DiskFaultScope&) = delete;
};

}  // namespace engine::testing

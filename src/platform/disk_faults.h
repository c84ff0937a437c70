#pragma once
// The disk's system calls, each counted by the fault seam: a test makes the
// Nth call of a kind fail and checks what the user then sees. Every read,
// write and opening of a file on the DOS disk goes through here, the text
// and record files and the keyed store alike.
#include <sys/types.h>
#include <sys/uio.h>

#include <cstddef>
#include <filesystem>
#include <span>

namespace kestro {

// Test seam: makes the Nth call (counting from 1, from now on) of a kind of
// disk operation fail with `error` (an errno value; 0 on a write means a
// write that takes no bytes, as a full disk does). Process-wide; for tests.
enum class DiskOperation { kOpen, kRead, kWrite };
void InjectDiskFault(DiskOperation operation, int nth, int error);
void ClearDiskFaults();

// The errno that an armed fault of `operation` injects at this call, or -1
// when none fires. For calls the wrappers below cannot make (the keyed
// store's index commit).
int TakeDiskFault(DiskOperation operation);

// open(2) of a regular file, with O_CLOEXEC. It never waits: a folder, FIFO,
// device or socket is refused with 54 (kErrorBadFileMode) without being
// waited on. An interrupted call is made again unless a termination signal
// arrived (then SignalReceived); throws the RunTimeError of the failure.
int DiskOpen(const std::filesystem::path& path, int flags);
// The same opening for callers that tell failures apart (an index that
// exists already): -1 with errno set on a failure, except that anything but
// a regular file is still refused with 54 without being waited on.
int DiskOpenOrErrno(const std::filesystem::path& path, int flags);
// An opening that a library makes itself (LMDB's of its index), counted as
// DiskOpen's: the errno of a fault armed for it, or -1 where none fires and
// the library opens.
int DiskOpenByLibrary();
// The openings so far, process-wide (each kind above); a test compares two
// readings.
long DiskOpenCount();

// read(2) and pread(2): the bytes read, 0 at the end; retried on EINTR
// unless a termination signal arrived (then SignalReceived, which DiskRead
// also throws before reading when one is waiting); throws the RunTimeError
// of the failure.
std::size_t DiskRead(int fd, char* buffer, std::size_t size);
std::size_t DiskReadAt(int fd, char* buffer, std::size_t size, off_t offset);

// Writes all of `size` bytes (at the file position, or at `offset`); a
// write that takes no bytes means a full disk (61). An interrupted write
// goes on unless a termination signal arrived (SignalReceived). Throws the
// RunTimeError of the failure.
void DiskWriteAll(int fd, const char* data, std::size_t size);
void DiskWriteAllAt(int fd, const char* data, std::size_t size, off_t offset);
// Writes all the bytes of `pieces`, in order, at the file position: as few
// writev(2) calls as the system allows, each counted as one write.
void DiskWriteAllGathered(int fd, std::span<const iovec> pieces);

}  // namespace kestro

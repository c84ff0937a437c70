#include "platform/disk_faults.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <vector>

#include "platform/run_time_error.h"
#include "platform/signals.h"

namespace kestro {
namespace {

struct Fault {
  int countdown = 0;  // 0: none armed
  int error = 0;
};
std::array<Fault, 3> gFaults;
long gOpenings = 0;

[[noreturn]] void FailErrno(int error) { throw RunTimeError{ErrorCodeFromErrno(error)}; }

// One read or write: the call's result, or the injected failure (a write of
// no bytes for an injected 0).
template <typename Call>
ssize_t Counted(DiskOperation operation, Call call) {
  if (int error = TakeDiskFault(operation); error >= 0) {
    errno = error;
    return operation == DiskOperation::kWrite && error == 0 ? 0 : -1;
  }
  return call();
}

template <typename Call>
std::size_t ReadWith(Call call) {
  for (;;) {
    ssize_t got = Counted(DiskOperation::kRead, call);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) FailErrno(errno);
    ActOnSignal();
  }
}

// Calls `write(data, size, done)` until all of `size` bytes are written.
template <typename Call>
void WriteAllWith(const char* data, std::size_t size, Call write) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t written =
        Counted(DiskOperation::kWrite, [&] { return write(data + done, size - done, done); });
    if (written < 0) {
      if (errno != EINTR) FailErrno(errno);
      // Only the program's own thread sees signals (the writer thread
      // blocks them), so only it acts on them.
      ActOnSignal();
      continue;
    }
    if (written == 0) throw RunTimeError{kErrorDiskFull};
    done += static_cast<std::size_t>(written);
  }
}

}  // namespace

void InjectDiskFault(DiskOperation operation, int nth, int error) {
  gFaults[static_cast<std::size_t>(operation)] = Fault{nth, error};
}

void ClearDiskFaults() { gFaults = {}; }

int TakeDiskFault(DiskOperation operation) {
  Fault& fault = gFaults[static_cast<std::size_t>(operation)];
  if (fault.countdown == 0) return -1;
  if (--fault.countdown > 0) return -1;
  return fault.error;
}

namespace {

// open(2) that never waits: non-blocking, so that a FIFO without a writer
// (or a reader) or a device cannot hold the program, then only a regular
// file kept (54 for anything else) and made blocking again for its reads
// and writes. -1 with errno for other failures; an interrupted call is made
// again unless a termination signal arrived.
int OpenRegular(const std::filesystem::path& path, int flags) {
  for (;;) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0 && errno == EINTR) {
      ActOnSignal();
      continue;
    }
    if (fd < 0) {
      // A FIFO opened for writing without a reader, or a device without
      // its medium, fails at once here: it is no file either way.
      if (errno == ENXIO || errno == ENODEV) throw RunTimeError{kErrorBadFileMode};
      return -1;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
      const int error = errno;
      ::close(fd);
      errno = error;
      return -1;
    }
    if (!S_ISREG(status.st_mode)) {
      ::close(fd);
      throw RunTimeError{kErrorBadFileMode};
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
  }
}

}  // namespace

int DiskOpen(const std::filesystem::path& path, int flags) {
  if (int error = DiskOpenByLibrary(); error >= 0) FailErrno(error);
  ActOnSignal();
  const int fd = OpenRegular(path, flags);
  if (fd >= 0) return fd;
  if (errno == EISDIR) throw RunTimeError{kErrorBadFileMode};
  FailErrno(errno);
}

int DiskOpenOrErrno(const std::filesystem::path& path, int flags) {
  if (int error = DiskOpenByLibrary(); error >= 0) {
    errno = error;
    return -1;
  }
  return OpenRegular(path, flags);
}

int DiskOpenByLibrary() {
  ++gOpenings;
  return TakeDiskFault(DiskOperation::kOpen);
}

long DiskOpenCount() { return gOpenings; }

std::size_t DiskRead(int fd, char* buffer, std::size_t size) {
  // A long read of the input (gigabytes of a line) ends as soon as a
  // signal asks for it, whether or not the screen is written meanwhile.
  ActOnSignal();
  return ReadWith([&] { return ::read(fd, buffer, size); });
}

std::size_t DiskReadAt(int fd, char* buffer, std::size_t size, off_t offset) {
  return ReadWith([&] { return ::pread(fd, buffer, size, offset); });
}

void DiskWriteAll(int fd, const char* data, std::size_t size) {
  WriteAllWith(data, size, [fd](const char* from, std::size_t left, std::size_t) {
    return ::write(fd, from, left);
  });
}

void DiskWriteAllAt(int fd, const char* data, std::size_t size, off_t offset) {
  WriteAllWith(data, size, [fd, offset](const char* from, std::size_t left, std::size_t done) {
    return ::pwrite(fd, from, left, offset + static_cast<off_t>(done));
  });
}

void DiskWriteAllGathered(int fd, std::span<const iovec> pieces) {
  // A partial write leaves the rest of a piece: the pieces are taken over
  // here, so that the first one can be cut.
  std::vector<iovec> left(pieces.begin(), pieces.end());
  std::size_t first = 0;
  while (first < left.size()) {
    if (left[first].iov_len == 0) {
      ++first;
      continue;
    }
    const int count = static_cast<int>(std::min<std::size_t>(left.size() - first, IOV_MAX));
    ssize_t written =
        Counted(DiskOperation::kWrite, [&] { return ::writev(fd, left.data() + first, count); });
    if (written < 0) {
      if (errno != EINTR) FailErrno(errno);
      // Only the program's own thread sees signals (the writer thread
      // blocks them), so only it acts on them.
      ActOnSignal();
      continue;
    }
    if (written == 0) throw RunTimeError{kErrorDiskFull};
    auto done = static_cast<std::size_t>(written);
    while (done > 0) {
      const std::size_t now = std::min(done, left[first].iov_len);
      left[first].iov_base = static_cast<char*>(left[first].iov_base) + now;
      left[first].iov_len -= now;
      done -= now;
      if (left[first].iov_len == 0) ++first;
    }
  }
}

}  // namespace kestro

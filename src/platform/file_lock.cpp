#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/run_time_error.h"
#include "platform/signals.h"

namespace kestro {
namespace {

bool SameFile(int fd, const std::filesystem::path& path) {
  struct stat open {};
  struct stat named {};
  return ::fstat(fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

}  // namespace

FileLock::FileLock(const std::filesystem::path& path) : path_(path) {
  int vanished = 0;
  for (;;) {
    // Made here when missing (and then known as this run's own), else
    // opened as it stands.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NONBLOCK, 0666);
    created_ = fd_ >= 0;
    if (fd_ < 0 && errno == EEXIST) {
      fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
      // Removed between the two openings: again (a link that leads nowhere
      // stays missing, and fails).
      if (fd_ < 0 && errno == ENOENT && ++vanished < 100) continue;
    }
    if (fd_ < 0) {
      if (errno == EINTR) {
        ActOnSignal();
        continue;
      }
      throw RunTimeError{ErrorCodeFromErrno(errno, true)};
    }
    // Only a regular file is locked (a FIFO there would never be one).
    struct stat status {};
    if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
      ::close(fd_);
      fd_ = -1;
      throw RunTimeError{kErrorBadFileMode};
    }
    int locked;
    do {
      locked = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
      const int error = errno;
      ::close(fd_);
      fd_ = -1;
      // Another run holds the file: refused, as DOS refuses a file that
      // another program has locked.
      if (error == EWOULDBLOCK) throw RunTimeError{kErrorWriteProtected};
      throw RunTimeError{ErrorCodeFromErrno(error)};
    }
    // The run that held the lock may have deleted the file between our open
    // and our lock; then the lock is on a file nobody else can find, and the
    // one at the path is taken afresh.
    if (SameFile(fd_, path)) return;
    ::close(fd_);
    fd_ = -1;
  }
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool FileLock::StillHeld() const { return fd_ >= 0 && SameFile(fd_, path_); }

}  // namespace kestro

#include "platform/file_replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/disk_faults.h"
#include "platform/run_time_error.h"
#include "platform/signals.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefix = ".kestro-";
constexpr std::string_view kSuffix = ".tmp";

[[noreturn]] void FailErrno(int error, bool missingFolder = false) {
  throw RunTimeError{ErrorCodeFromErrno(error, missingFolder)};
}

// The file a write to `path` replaces: links are followed to their file (a
// link that leads nowhere is itself replaced). Fails with 54 when the name
// is held by anything but a regular file, and with 64 for a link loop.
fs::path ResolveTarget(const fs::path& path, struct stat& status, bool& exists) {
  exists = false;
  if (::lstat(path.c_str(), &status) != 0) {
    if (errno == ENOENT) return path;
    FailErrno(errno, true);
  }
  fs::path target = path;
  if (S_ISLNK(status.st_mode)) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) {
      if (errno == ENOENT) return path;  // a dangling link
      FailErrno(errno);
    }
    target = resolved;
    if (::stat(target.c_str(), &status) != 0) FailErrno(errno);
  }
  if (!S_ISREG(status.st_mode)) throw RunTimeError{kErrorBadFileMode};
  exists = true;
  return target;
}

// The process that named a temporary, from "<prefix>PID-N<suffix>"; 0 when
// the name holds none.
pid_t WriterOf(std::string_view name) {
  name.remove_prefix(kPrefix.size());
  pid_t pid = 0;
  for (char c : name) {
    if (c < '0' || c > '9') break;
    pid = pid * 10 + (c - '0');
    if (pid > 1 << 24) return 0;
  }
  return pid;
}

bool Alive(pid_t pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

}  // namespace

bool IsReplacementTemporary(const std::string& hostName) {
  if (hostName.size() <= kPrefix.size() + kSuffix.size() || !hostName.starts_with(kPrefix)) {
    return false;
  }
  if (hostName.ends_with(kSuffix)) return true;
  // libzip writes an archive to "<path>.XXXXXX" and renames it at the end.
  const std::size_t end = hostName.size() - 7;
  return hostName[end] == '.' && std::string_view(hostName).substr(0, end).ends_with(kSuffix);
}

void RemoveLeftTemporaries(const fs::path& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const pid_t self = ::getpid();
  while (struct dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (!IsReplacementTemporary(name)) continue;
    // A temporary of this program, or of one still running, is in use.
    const pid_t writer = WriterOf(name);
    if (writer == self || Alive(writer)) continue;
    int fd = ::openat(::dirfd(dir), name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat status {};
    // The lock tells a writer that lives on (in another PID namespace, say).
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      ::unlinkat(::dirfd(dir), name.c_str(), 0);
    }
    ::close(fd);
  }
  ::closedir(dir);
}

FileReplacement::FileReplacement(const fs::path& target) {
  struct stat earlier {};
  bool exists = false;
  target_ = ResolveTarget(target, earlier, exists);
  const fs::path folder = target_.parent_path();
  RemoveLeftTemporaries(folder);

  // Made through the fault seam, as every opening on the disk is.
  if (int error = DiskOpenByLibrary(); error >= 0) FailErrno(error, true);
  static unsigned counter = 0;
  for (;;) {
    temporary_ = folder / (std::string(kPrefix) + std::to_string(::getpid()) + "-" +
                           std::to_string(++counter) + std::string(kSuffix));
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ >= 0) break;
    // A name that an earlier program of this process id left: the next one.
    if (errno == EEXIST) continue;
    if (errno != EINTR) FailErrno(errno, true);
    ActOnSignal();
  }
  // Locked for as long as it is written, so no clean-up takes it.
  ::flock(fd_, LOCK_EX | LOCK_NB);
  if (exists) ::fchmod(fd_, earlier.st_mode & 07777);
}

FileReplacement::~FileReplacement() { Discard(); }

void FileReplacement::Commit() {
  if (fd_ < 0) throw RunTimeError{kErrorFileNotOpen};
  // A termination signal that came while the file was written (the input
  // may all be read while the last buffers still go out) ends the program
  // before the file takes its name.
  if (SignalArrived()) {
    Discard();
    ActOnSignal();
  }
  // What stands at the path reaches the disk: the file written through fd_,
  // or the one a library wrote by the path and renamed there.
  int synced = -1;
  const int current = ::open(temporary_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  const int sync = current >= 0 ? current : fd_;
  do {
    synced = ::fsync(sync);
  } while (synced != 0 && errno == EINTR);
  if (current >= 0) ::close(current);
  if (synced != 0 || ::rename(temporary_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    Discard();
    FailErrno(error);
  }
  ::close(fd_);
  fd_ = -1;
  temporary_.clear();
  // The new name itself reaches the disk too.
  int folder = ::open(target_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

void FileReplacement::Discard() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  ::unlink(temporary_.c_str());
  temporary_.clear();
}

}  // namespace kestro

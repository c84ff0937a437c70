/*
 * Keeps a process-wide count of openings for each device and inode pair. AdmitOpenFile only checks
 * a new descriptor against that record; RegisterOpenFile then counts the opening and
 * UnregisterOpenFile takes it back.
 */
#include "platform/open_files.h"

#include <unistd.h>

#include <cerrno>
#include <map>

#include "platform/run_time_error.h"

namespace kestro {
namespace {

std::map<OpenFileId, int>& OpenFiles() {
  // A function-local static is built on first use, so callers during static initialisation still
  // find it.
  static std::map<OpenFileId, int> files;
  return files;
}

bool IsOpenId(OpenFileId id) { return OpenFiles().count(id) > 0; }

}  // namespace

OpenFileId OpenFileIdOf(const struct stat& status) {
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

OpenFileId AdmitOpenFile(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    int error = errno;
    ::close(fd);
    throw RunTimeError{ErrorCodeFromErrno(error)};
  }
  if (!S_ISREG(status.st_mode)) {
    ::close(fd);
    throw RunTimeError{kErrorBadFileMode};
  }
  OpenFileId id = OpenFileIdOf(status);
  // Two admissions of one file before either is registered both pass, since only RegisterOpenFile
  // records the id.
  if (IsOpenId(id)) {
    ::close(fd);
    throw RunTimeError{kErrorFileAlreadyOpen};
  }
  return id;
}

void RegisterOpenFile(OpenFileId id) { ++OpenFiles()[id]; }

void UnregisterOpenFile(OpenFileId id) {
  auto found = OpenFiles().find(id);
  // An unknown id is ignored; the entry is erased when its count falls to zero.
  if (found != OpenFiles().end() && --found->second <= 0) OpenFiles().erase(found);
}

bool IsOpenFile(const std::filesystem::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && IsOpenId(OpenFileIdOf(status));
}

}  // namespace kestro

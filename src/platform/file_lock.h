#pragma once
// An advisory lock on a file, held by this process alone for as long as the
// value lives, so that two runs of the program never use one scratch file at
// once. The lock belongs to the file itself (its inode): a run that deletes
// the file gives the lock up with it.
#include <filesystem>

namespace kestro {

class FileLock {
 public:
  // Opens the file at `path` (creating it empty when it is missing) and locks
  // it. Fails with 70 when another process holds the lock, with 54 when the
  // name is held by anything but a regular file, and with the file system's
  // codes (76 missing folder, 75, ...).
  explicit FileLock(const std::filesystem::path& path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Whether the file the lock is on is still the one at its path (a run that
  // deleted the file has given the lock up with it).
  bool StillHeld() const;

  // Whether the lock made the file (it was missing).
  bool Created() const { return created_; }

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  bool created_ = false;
};

}  // namespace kestro
